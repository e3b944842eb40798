#pragma once
// A theme: anchor tables at angles on the colour wheel, an optional
// post-processing table, a name, uid, version and background picture; and
// the blending that turns a wheel position into one colour table.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "theme/lut_argb.h"

namespace zt1 {

class lumivex_theme_v1 {
public:
    static constexpr std::uint16_t LUTDIM = 32;

    struct tAnchorLut {
        std::shared_ptr<lut_argb<32>> lut;
        float angle = 0.0f;
    };

    lumivex_theme_v1();
    lumivex_theme_v1(std::string name, std::uint32_t version, std::uint32_t uid);

    // Note the order: uid before version, unlike the constructor.
    void set_head_info(const std::string& name, std::uint32_t uid, std::uint32_t version);
    void add_anchor_lut(std::shared_ptr<lut_argb<32>> lut, float angle);
    void set_post_processing_lut(std::shared_ptr<lut_argb<32>> lut);
    void set_background_data(std::vector<char>&& bytes);
    void set_background_data(const std::vector<char>& bytes);

    std::uint32_t get_uuid() const { return uid_; }
    std::uint32_t get_version() const { return version_; }
    std::string get_name() const { return name_; }
    std::vector<tAnchorLut> get_luts() const { return anchors; }
    std::shared_ptr<lut_argb<32>> get_post_processing_lut() const { return post_processing_lut; }
    const char* get_background_raw_data() const { return background.empty() ? nullptr : background.data(); }
    std::uint64_t get_background_raw_data_length() const { return background.size(); }

    // HSL conversions, hue in degrees.
    static void rgb2hcl(float r, float g, float b, float& h, float& c, float& l);
    static void hcl2rgb(float h, float c, float l, float& r, float& g, float& b);
    static bool floatEqual(float a, float b);

    // Adds the theme at (angle, strength) with the three modifiers to a table
    // that holds the identity ramp.
    void apply_theme(lut_argb<32>& table, float angle, float strength, float hue, float chroma, float luminance) const;
    bool is_self_consistent() const;
    std::pair<tAnchorLut, tAnchorLut> get_neighbor_luts_by_angle(float angle) const;
    tAnchorLut get_exact_fit_if_exists_by_angle(float angle) const;
    void apply_theme_luts(lut_argb<32>& table, float angle, float strength) const;
    void apply_theme_modifiers(lut_argb<32>& table, float hue, float chroma, float luminance) const;
    void apply_post_processing(lut_argb<32>& table) const;

private:
    std::vector<tAnchorLut> anchors;
    std::shared_ptr<lut_argb<32>> post_processing_lut;
    std::uint32_t uid_ = 0;
    std::uint32_t version_ = 1;
    std::string name_;
    std::vector<char> background;
};

}  // namespace zt1
