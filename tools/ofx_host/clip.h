#pragma once
// One clip of an effect descriptor or instance. An instance clip shows the
// image a test attached to it; its failure switches make clipGetImage fail,
// leave out the row-bytes property or report another pixel depth.
#include <memory>
#include <optional>
#include <string>

#include "platform/ofx/ofx_image_effect.h"
#include "tools/ofx_host/host_object.h"
#include "tools/ofx_host/image_buffer.h"
#include "tools/ofx_host/property_set.h"

namespace zt1::ofxhost {

class clip : public host_object {
public:
    static constexpr object_kind kind = object_kind::clip;

    clip(std::string name, bool descriptor);
    static std::unique_ptr<clip> instance_of(const clip& descriptor);

    OfxImageClipHandle handle() { return reinterpret_cast<OfxImageClipHandle>(static_cast<host_object*>(this)); }
    property_set& properties() { return properties_; }
    const std::string& name() const { return name_; }
    bool is_instance() const { return instance_; }

    // Connects the clip to an image (null disconnects it).
    void attach(std::shared_ptr<image_buffer> image);
    std::shared_ptr<image_buffer> image() const { return image_; }

    bool fail_get_image = false;
    bool omit_row_bytes = false;
    // Replaces the image's pixel depth; an empty string leaves the property out.
    std::optional<std::string> depth_override;

private:
    clip(const clip& descriptor, bool);

    std::string name_;
    bool instance_;
    property_set properties_;
    std::shared_ptr<image_buffer> image_;
};

}  // namespace zt1::ofxhost
