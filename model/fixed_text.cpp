/*
 * Reduces fixed-length stored text to its cut value: bytes before the first NUL, trailing blanks
 * dropped.
 */
#include "model/fixed_text.h"

namespace kx {

std::string CutText(std::string_view raw) {
    std::size_t nul = raw.find('\0');
    if (nul != std::string_view::npos) raw = raw.substr(0, nul);
    while (!raw.empty() && raw.back() == ' ')
        raw.remove_suffix(1);
    return std::string(raw);
}

} // namespace kx
