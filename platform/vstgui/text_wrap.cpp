/*
 * Wraps text greedily. wrapText makes the input valid UTF-8, splits it at '\n' into paragraphs,
 * and hands each one to wrapParagraph, which appends its lines to a single shared vector. Each
 * line grows word by word while measureStringWidth stays within the width. A word too wide for any
 * line is cut at the code-point boundaries that nextCodePoint finds.
 */
#include "platform/vstgui/text_wrap.h"

#include "platform/vstgui/font_faces.h"
#include "platform/vstgui/utf8_text.h"

namespace VSTGUI {

namespace {

// Appends at least one line per paragraph. The line being built is pushed only when the next word
// no longer fits, and the last line is always pushed, so an empty paragraph yields one empty line.
void wrapParagraph(const CFontDesc& font, const std::string& paragraph, CCoord width, std::vector<std::string>& out) {
    std::string line;
    std::size_t i = 0;
    while (i <= paragraph.size()) {
        const std::size_t space = paragraph.find(' ', i);
        const std::size_t end = space == std::string::npos ? paragraph.size() : space;
        std::string word = paragraph.substr(i, end - i);
        const std::string joined = line.empty() ? word : line + " " + word;
        if (measureStringWidth(font, joined) <= width) {
            line = joined;
        } else {
            if (!line.empty()) out.push_back(line);
            line.clear();
            // Cut a word that does not fit on a line of its own.
            while (measureStringWidth(font, word) > width) {
                std::size_t cut = 0;
                while (cut < word.size()) {
                    const std::size_t next = nextCodePoint(word, cut);
                    // The cut > 0 test keeps at least one code point in each piece, so a character
                    // wider than the width still goes out on its own line and the loop always
                    // advances.
                    if (cut > 0 && measureStringWidth(font, word.substr(0, next)) > width) break;
                    cut = next;
                }
                out.push_back(word.substr(0, cut));
                word.erase(0, cut);
            }
            // Whatever is left of a cut word starts the next line.
            line = word;
        }
        if (space == std::string::npos) break;
        i = space + 1;
    }
    out.push_back(line);
}

}  // namespace

std::vector<std::string> wrapText(const CFontDesc& font, const std::string& text, CCoord width) {
    const std::string valid = validUTF8(text);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = valid.find('\n', start);
        std::string paragraph = valid.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Drops the '\r' of a "\r\n" line end, so only '\n' needs splitting.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        wrapParagraph(font, paragraph, width, lines);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace VSTGUI
