/*
 * Setters that fill a theme: the header fields, anchor tables appended in call order, one
 * replaceable post-processing table, and background bytes that are either copied or moved in.
 */
#include "theme/lumivex_theme_v1.h"

namespace zt1 {

lumivex_theme_v1::lumivex_theme_v1() = default;

lumivex_theme_v1::lumivex_theme_v1(std::string name, std::uint32_t version, std::uint32_t uid)
    : uid_(uid), version_(version), name_(std::move(name))
{}

void lumivex_theme_v1::set_head_info(const std::string& name, std::uint32_t uid, std::uint32_t version)
{
    name_ = name;
    uid_ = uid;
    version_ = version;
}

void lumivex_theme_v1::add_anchor_lut(std::shared_ptr<lut_argb<32>> lut, float angle)
{
    // Anchors keep the order of the calls; nothing here sorts them or checks for a repeated angle.
    anchors.push_back({std::move(lut), angle});
}

void lumivex_theme_v1::set_post_processing_lut(std::shared_ptr<lut_argb<32>> lut)
{
    post_processing_lut = std::move(lut);
}

void lumivex_theme_v1::set_background_data(std::vector<char>&& bytes) { background = std::move(bytes); }

void lumivex_theme_v1::set_background_data(const std::vector<char>& bytes) { background = bytes; }

}  // namespace zt1
