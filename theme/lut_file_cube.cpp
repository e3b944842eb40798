// ".cube" LUT files: red varies fastest in the data lines.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "framework/string_utils.h"
#include "theme/lut_file_text.h"
#include "theme/lut_files.h"
#include "theme/replace_file.h"
#include "theme/theme_table_values.h"

namespace zt1 {

namespace {

using namespace lut_file_text;

}  // namespace

bool lut_argb_dynamic::write_cube(const std::string& path, std::uint32_t target_edge, const std::string& title_text,
                                  const std::string& author) const
{
    // Checked before check_shape, so a bad target edge throws std::logic_error even for a table of
    // the wrong shape.
    if (target_edge != 17 && target_edge != 32)
        throw std::logic_error("ERROR while saving CUBE LUT: Edge length must be 17 or 32");
    check_shape();
    std::optional<lut_argb_dynamic> resampled;
    // Resamples only when the edges differ; an equal edge writes this table's own points.
    if (edge != target_edge) resampled = resample(target_edge);
    const lut_argb_dynamic& grid = resampled ? *resampled : *this;

    // The caller's title goes into the generated-by comment, while the TITLE line carries the file
    // name with no folder or extension. The whole text is built in memory before replace_file is
    // called.
    std::string text = generated_by_line(title_text, author) + line_end;
    text += "TITLE \"" + stem(path) + "\"" + line_end;
    text += "LUT_3D_SIZE " + std::to_string(target_edge) + line_end;
    // Blue is outermost and red innermost. Each line is r g b with four decimals and alpha is
    // dropped, so edge 17 gives 4913 data lines.
    for (std::uint64_t b = 0; b < target_edge; ++b)
        for (std::uint64_t g = 0; g < target_edge; ++g)
            for (std::uint64_t r = 0; r < target_edge; ++r) {
                const argb_color& p = grid.points[(r * target_edge + g) * target_edge + b];
                text += fixed4(p.r) + ' ' + fixed4(p.g) + ' ' + fixed4(p.b) + line_end;
            }
    return replace_file(path, [&](std::ostream& out) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        return static_cast<bool>(out);
    });
}

lut_argb_dynamic read_cube_lut(const std::string& path, bool* ok)
{
    // ok is set true only at the very end. A file that cannot be opened returns the edge-17
    // identity without throwing, while bad content throws.
    if (ok) *ok = false;
    lut_argb_dynamic table(17);
    table.reset_to_identity();
    std::ifstream in(path, std::ios::binary);
    if (!in) return table;

    text_position at{"CUBE"};
    std::uint64_t n = 17;
    bool has_1d_size = false, has_3d_size = false;
    float lo[3] = {0.0f, 0.0f, 0.0f};
    float hi[3] = {1.0f, 1.0f, 1.0f};
    std::string line;
    std::wstring first_data;
    bool have_data = false;
    while (read_line(in, line, at)) {
        const std::wstring text = trimmed(line);
        // Blank lines and '#' comments are skipped. The first line that opens with a digit or a
        // sign ends the header and is kept as the first data line. Keywords are matched in any
        // case, unknown ones such as TITLE are ignored, and a repeated keyword replaces the
        // earlier value.
        if (text.empty() || text[0] == L'#') continue;
        if (starts_number(text)) {
            first_data = text;
            have_data = true;
            break;
        }
        const std::vector<std::wstring> f = split(text, L' ', 0);
        const std::wstring key = to_lower(f[0]);
        if (key == L"lut_3d_size" || key == L"lut_1d_size") {
            (key == L"lut_3d_size" ? has_3d_size : has_1d_size) = true;
            // With no size line at all, the edge stays 17.
            n = unsigned_field(f, 1, at);
        } else if (key == L"domain_min") {
            for (int c = 0; c < 3; ++c) lo[c] = finite_field(f, 1 + c, at);
        } else if (key == L"domain_max") {
            for (int c = 0; c < 3; ++c) hi[c] = finite_field(f, 1 + c, at);
        }
    }
    // The shaper's rows would be read as the cube: a wrong table, silently.
    if (has_1d_size && has_3d_size)
        fail(at, "A 1D shaper (LUT_1D_SIZE) together with a 3D table (LUT_3D_SIZE) is not supported.");
    if (n < lut_file_min_edge || n > lut_file_max_edge) fail(at, "Edge length must be between 2 and 256.");

    float range[3];
    for (int c = 0; c < 3; ++c) {
        range[c] = hi[c] - lo[c];
        // Finite data must give finite entries, whose spread a theme table can hold.
        if (!(std::fabs(range[c]) <= max_table_spread)) fail(at, "The domain's span must be a finite number.");
        if (range[c] > 1.0f) range[c] = range[c] + 1.0f;
        // A zero span would divide by zero in store.
        if (range[c] == 0.0f) fail(at, "Domain minimum and maximum must differ.");
    }

    // From here on the table has edge n, and each point stays (0, 0, 0, 0) until it is stored.
    table = lut_argb_dynamic(n);
    const std::uint64_t total = n * n * n;
    std::uint64_t count = 0;
    const auto store = [&](const std::vector<std::wstring>& f) {
        // A line with fewer than three fields is skipped and not counted.
        if (f.size() < 3) return;
        float v[3];
        for (int c = 0; c < 3; ++c) {
            // Each value is mapped through its channel's domain; the default 0 to 1 domain leaves
            // it unchanged.
            v[c] = (finite_field(f, c, at) - lo[c]) / range[c];
            v[c] = std::min(std::max(v[c], lo[c]), hi[c]);
        }
        // The count moves red fastest: with n = 17, count 18 gives r = 1, g = 1, b = 0, stored at
        // the table's own blue-fastest index.
        const std::uint64_t r = count % n, g = (count / n) % n, b = count / (n * n);
        table.points[(r * n + g) * n + b] = {1.0f, v[0], v[1], v[2]};
        ++count;
    };
    // Reading stops as soon as n^3 points are stored, so any lines after them are never read.
    if (have_data) {
        store(split(first_data, L' ', 0));
        while (count < total && read_line(in, line, at)) store(fields(line, false));
    }
    if (count < total) fail(at, "Less values than dimension^3 are not supported.");
    if (ok) *ok = true;
    return table;
}

}  // namespace zt1
