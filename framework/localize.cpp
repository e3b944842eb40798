/*
 * Picks one language out of marked-up text: localize copies text outside sections and keeps only
 * bodies whose code matches, e.g. German "Hi {en:A}{de:B}!" gives "Hi B!"; localize_inserting then
 * fills numbered places.
 */
#include "framework/localize.h"

namespace zt1 {

std::string localize(int language, const std::string& text)
{
    const char* wanted = language == language_german ? "de" : "en";
    std::string result;
    std::size_t copied = 0;
    std::size_t search = 0;
    while (search < text.size()) {
        std::size_t k = text.find('{', search);
        if (k == std::string::npos) break;
        // Only a brace followed by two characters and a colon opens a section; other braces are
        // copied as text.
        if (k + 3 >= text.size() || text[k + 3] != ':') {
            search = k + 1;
            continue;
        }
        // The scan starts at the first code character, as the format has always done.
        std::size_t end = std::string::npos;
        int depth = 0;
        // Nested braces are counted, so "{de:a{b}c}" ends at its last brace; without a closing
        // brace the loop stops and the rest is copied unchanged.
        for (std::size_t i = k + 1; i < text.size(); ++i) {
            if (text[i] == '{') {
                ++depth;
            } else if (text[i] == '}') {
                if (depth == 0) {
                    end = i;
                    break;
                }
                --depth;
            }
        }
        if (end == std::string::npos) break;
        result.append(text, copied, k - copied);
        // A '}' among the code characters closes the section early, so end >= k + 4 fails and
        // nothing is kept.
        if (text[k + 1] == wanted[0] && text[k + 2] == wanted[1] && end >= k + 4)
            result.append(text, k + 4, end - (k + 4));
        copied = search = end + 1;
    }
    result.append(text, copied, std::string::npos);
    return result;
}

std::string localize_inserting(int language, const std::string& text, const std::vector<std::string>& values)
{
    const std::string localized = localize(language, text);
    std::string result;
    std::size_t i = 0;
    while (i < localized.size()) {
        if (localized[i] == '{') {
            std::size_t end = i + 1;
            std::size_t n = 0;
            // Parsing stops once n exceeds the value count, so long digit runs cannot overflow;
            // with values {"x"}, "{1}{2}" gives "x{2}".
            while (end < localized.size() && localized[end] >= '0' && localized[end] <= '9' && n <= values.size()) {
                n = n * 10 + static_cast<std::size_t>(localized[end] - '0');
                ++end;
            }
            if (end > i + 1 && end < localized.size() && localized[end] == '}' && n >= 1 && n <= values.size()) {
                result += values[n - 1];
                i = end + 1;
                continue;
            }
        }
        result += localized[i++];
    }
    return result;
}

}  // namespace zt1
