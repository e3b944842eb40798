/*
 * Text helpers shared by the LUT file readers and writers: line reading that counts lines in a
 * text_position, exceptions that carry the format and line, number parsing and formatting tied to
 * the C locale, and small name and header builders. Fields go from UTF-8 lines to wide text and
 * back to ASCII for strtof_l and strtoull_l, so a user locale with a decimal comma never changes
 * how a file is read.
 */
#include "theme/lut_file_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <stdexcept>

#include "framework/string_utils.h"
#include "framework/get_utils.h"

namespace zt1::lut_file_text {

namespace {

locale_t c_locale()
{
    // Created once on first use and kept for the life of the process, so every conversion shares
    // it.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Characters outside ASCII can never be part of a number; '\x7f' stands for
// them so the conversion stops where it would have stopped on the wide text.
std::string ascii(const std::wstring& text)
{
    std::string result(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<std::uint32_t>(text[i]);
        result[i] = c < 0x80 ? static_cast<char>(c) : '\x7f';
    }
    return result;
}

}  // namespace

bool read_line(std::istream& in, std::string& line, text_position& at)
{
    if (!std::getline(in, line)) return false;
    // Drops the CR of CRLF files, so the last field does not carry it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Lines count from 1 and include skipped ones. A UTF-8 byte order mark is removed only on the
    // first line.
    if (++at.line == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    return true;
}

void fail(const text_position& at, const std::string& what)
{
    throw std::logic_error(std::string("ERROR while loading ") + at.format + " LUT: " + what);
}

void fail_on_line(const text_position& at, const std::string& what)
{
    fail(at, "Line " + std::to_string(at.line) + ": " + what);
}

namespace {

std::string on_line(const text_position& at, const char* what)
{
    // Builds the message without throwing, so callers can throw the same exception type they
    // caught.
    return std::string("ERROR while loading ") + at.format + " LUT: Line " + std::to_string(at.line) + ": " + what;
}

const std::wstring& field_at(const std::vector<std::wstring>& fields, std::size_t i, const text_position& at)
{
    if (i >= fields.size()) throw std::out_of_range(on_line(at, "Too few values."));
    return fields[i];
}

}  // namespace

float finite_field(const std::vector<std::wstring>& fields, std::size_t i, const text_position& at)
{
    const std::wstring& text = field_at(fields, i, at);
    float value;
    try {
        value = to_float(text);
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument(on_line(at, "A value is not a number."));
    } catch (const std::out_of_range&) {
        throw std::out_of_range(on_line(at, "A value is out of range."));
    }
    // strtof accepts the spellings inf and nan without a range error, so they are refused here.
    if (!std::isfinite(value)) fail_on_line(at, "Values must be finite numbers.");
    return value;
}

std::uint64_t unsigned_field(const std::vector<std::wstring>& fields, std::size_t i, const text_position& at)
{
    const std::wstring& text = field_at(fields, i, at);
    try {
        return to_unsigned(text);
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument(on_line(at, "A value is not a whole number."));
    } catch (const std::out_of_range&) {
        throw std::out_of_range(on_line(at, "A value is out of range."));
    }
}

std::wstring trimmed(const std::string& line)
{
    std::wstring text = utf8_to_wide(line);
    trim(text);
    return text;
}

std::vector<std::wstring> fields(const std::string& line, bool trim_first)
{
    return split(trim_first ? trimmed(line) : utf8_to_wide(line), L' ', 0);
}

float to_float(const std::wstring& field)
{
    const std::string text = ascii(field);
    char* end = nullptr;
    // errno is cleared so that only this call's range error is seen, then restored so callers find
    // it unchanged.
    const int saved = errno;
    errno = 0;
    const float value = strtof_l(text.c_str(), &end, c_locale());
    const bool range = errno == ERANGE;
    errno = saved;
    // As with std::stof, leading white space is skipped and only a number at the start is needed;
    // text after it is not checked.
    if (end == text.c_str()) throw std::invalid_argument("stof");
    if (range) throw std::out_of_range("stof");
    return value;
}

std::uint64_t to_unsigned(const std::wstring& field)
{
    const std::string text = ascii(field);
    char* end = nullptr;
    const int saved = errno;
    errno = 0;
    const unsigned long long value = strtoull_l(text.c_str(), &end, 10, c_locale());
    const bool range = errno == ERANGE;
    errno = saved;
    if (end == text.c_str()) throw std::invalid_argument("stoul");
    if (range) throw std::out_of_range("stoul");
    return value;
}

std::string fixed4(float value)
{
    char buffer[128];
    // Fixed notation with four decimals, whatever the locale: 0.5 gives "0.5000". 128 characters
    // hold even the largest float.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    return std::string(buffer, result.ptr);
}

std::string truncated_integer(float value)
{
    const float t = std::trunc(value);
    if (t == 0.0f) return "0";  // also for -0
    char buffer[128];
    std::to_chars_result result;
    // Below 9.2e18 the value fits in a long long and prints as a whole number, so -2.7 gives "-2".
    // Larger values print in fixed notation with no decimals.
    if (std::fabs(t) < 9.2e18f)
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(t));
    else
        result = std::to_chars(buffer, buffer + sizeof buffer, t, std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
}

std::string stem(const std::string& path)
{
    const std::string& separator = get_utils()->get_path_separator();
    // Cuts at the last separator, then drops the last extension: "themes/warm.cube" with separator
    // "/" gives "warm". A name with no dot is kept whole.
    const std::size_t cut = separator.empty() ? std::string::npos : path.rfind(separator);
    std::string name = cut == std::string::npos ? path : path.substr(cut + separator.size());
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

std::string generated_by_line(const std::string& title, const std::string& author)
{
    std::string line = "#Generated by: Zentaro";
    // Each part is added only when it is not empty.
    if (!title.empty()) line += " - " + title;
    if (!author.empty()) line += " - Author: " + author;
    return line;
}

bool starts_number(const std::wstring& text)
{
    if (text.empty()) return false;
    const wchar_t c = text.front();
    // Only the first character is checked, and it must be a digit or a sign.
    return (c >= L'0' && c <= L'9') || c == L'-' || c == L'+';
}

}  // namespace zt1::lut_file_text
