#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/localize.h"
#include "platform/win32/window_handle.h"

namespace zt1 {

// The shared code's one door to the platform for everything that is not a
// window or an image. Not an iobject: no query_interface, and the single
// instance is never deleted through this interface.
class iutils {
public:
    // Settings in the product key.
    virtual bool set_binary(const std::string& name, const std::vector<std::uint8_t>& bytes) = 0;
    virtual bool get_binary(const std::string& name, std::vector<std::uint8_t>& out) = 0;
    virtual bool delete_value(const std::string& name) = 0;
    virtual bool set_string(const std::string& name, const std::string& value) = 0;
    virtual bool get_string(const std::string& name, std::string& out) = 0;
    // Settings in the vendor key.
    virtual bool set_vendor_binary(const std::string& name, const std::vector<std::uint8_t>& bytes) = 0;
    virtual bool get_vendor_binary(const std::string& name, std::vector<std::uint8_t>& out) = 0;
    virtual bool delete_vendor_value(const std::string& name) = 0;
    virtual bool set_vendor_uint32(const std::string& name, std::uint32_t value) = 0;
    virtual bool get_vendor_uint32(const std::string& name, std::uint32_t& out) = 0;
    virtual bool set_vendor_string(const std::string& name, const std::string& value) = 0;
    virtual bool get_vendor_string(const std::string& name, std::string& out) = 0;

    // A modal warning box; true means the first button was chosen.
    virtual bool message_box(HWND parent, const std::string& caption, const std::string& text,
                             const std::string& button1, const std::string& button2) = 0;
    // message_box with "OK" first; an empty button2 gives a box with OK only.
    virtual bool message_box_ok(HWND parent, const std::string& caption, const std::string& text,
                                const std::string& button2) = 0;
    virtual bool load_resource(const std::string& name, std::vector<std::uint8_t>& out) = 0;
    virtual void open_url(const std::string& url) = 0;
    virtual bool is_main_thread() = 0;
    virtual bool create_directory(const std::string& path) = 0;
    virtual const std::string& get_path_separator() = 0;
    virtual void get_screen_size(HWND window, int& width, int& height) = 0;
    // Empty when there is no folder for the maker (callers treat empty as none).
    virtual std::string get_appdata_folder() = 0;
    virtual bool list_folder(const std::string& path, std::vector<std::string>* folders,
                             std::vector<std::string>* files, bool with_path) = 0;
    virtual double get_ui_scale() = 0;

    std::string localize(int language, const std::string& text) { return zt1::localize(language, text); }

protected:
    ~iutils() = default;
};

}  // namespace zt1
