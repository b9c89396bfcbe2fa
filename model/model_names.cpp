/*
 * Turns a radio's model code and band text into the name shown to the user, and resolves the
 * shared family code by its band.
 */
#include "model/model_names.h"

#include <utility>

#include "model/fixed_text.h"

namespace kx {

std::string ModelDisplayName(std::string_view modelCode, std::string_view bandText) {
    std::string code = CutText(modelCode);
    if (code != kFamilyModelCode) return code;
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"400 - 470 MHz", "KX-R10"},
        {"446 - 447 MHz", "KX-R10WLT"},
        {"136 - 174 MHz", "KX-R20E"},
        {"350 - 400 MHz", "KX-R30E"},
    };
    // The band must match exactly, spaces and "MHz" included; any other text falls through to
    // "Unknown".
    for (const auto& [band, name] : kNames)
        if (band == bandText) return std::string(name);
    return "Unknown";
}

} // namespace kx
