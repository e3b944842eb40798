/*
 * Declares the Windows implementation of iutils: a settings store split over two registry key
 * handles, plus message boxes, resource loading, URLs, folders, screen size and interface scale.
 * Copying is deleted, so no two objects hold the same pair of key handles. The free function
 * ui_scale_for_dpi gives the scale for a horizontal and vertical pixel density.
 */
#pragma once
#include <string>

#include "framework/iutils.h"
#include "platform/win32/win_types.h"

namespace zt1 {

// iutils on the (stand-in) Windows API: the settings live in two per-user
// registry keys, SOFTWARE\<vendor>\OrganizationDefaults and
// SOFTWARE\<vendor>\<product>, created or opened at construction.
class cutils_win32 : public iutils {
public:
    // Takes the vendor and product names that form the two key paths described above.
    cutils_win32(const std::string& vendor, const std::string& product);
    ~cutils_win32();
    // Deleted together with assignment, because a copy would share vendor_key_ and product_key_
    // with the original.
    cutils_win32(const cutils_win32&) = delete;
    cutils_win32& operator=(const cutils_win32&) = delete;

    // Each accessor reports success as its bool; the get_ forms write their result through the out
    // reference.
    bool set_binary(const std::string& name, const std::vector<std::uint8_t>& bytes) override;
    bool get_binary(const std::string& name, std::vector<std::uint8_t>& out) override;
    bool delete_value(const std::string& name) override;
    bool set_string(const std::string& name, const std::string& value) override;
    bool get_string(const std::string& name, std::string& out) override;
    bool set_vendor_binary(const std::string& name, const std::vector<std::uint8_t>& bytes) override;
    bool get_vendor_binary(const std::string& name, std::vector<std::uint8_t>& out) override;
    bool delete_vendor_value(const std::string& name) override;
    bool set_vendor_uint32(const std::string& name, std::uint32_t value) override;
    bool get_vendor_uint32(const std::string& name, std::uint32_t& out) override;
    bool set_vendor_string(const std::string& name, const std::string& value) override;
    bool get_vendor_string(const std::string& name, std::string& out) override;
    // Two button labels, against message_box_ok's single second label.
    bool message_box(HWND parent, const std::string& caption, const std::string& text, const std::string& button1,
                     const std::string& button2) override;
    bool message_box_ok(HWND parent, const std::string& caption, const std::string& text,
                        const std::string& button2) override;
    bool load_resource(const std::string& name, std::vector<std::uint8_t>& out) override;
    void open_url(const std::string& url) override;
    bool is_main_thread() override;
    bool create_directory(const std::string& path) override;
    // Returns a reference, so the string must live as long as this object does.
    const std::string& get_path_separator() override;
    void get_screen_size(HWND window, int& width, int& height) override;
    std::string get_appdata_folder() override;
    bool list_folder(const std::string& path, std::vector<std::string>* folders, std::vector<std::string>* files,
                     bool with_path) override;
    double get_ui_scale() override;

private:
    // Both handles start null until the constructor sets them.
    HKEY vendor_key_ = nullptr;
    HKEY product_key_ = nullptr;
};

// The interface scale for a screen's pixels per inch (horizontal, vertical).
double ui_scale_for_dpi(int dpi_x, int dpi_y);

}  // namespace zt1
