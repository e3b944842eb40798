#pragma once
// A document as the filter record shows it: the document description with
// its channel descriptions and ports, pointing into a ps_document.
#include <memory>
#include <vector>

#include "platform/pssdk/ps_channel_ports.h"
#include "tests/hosts/ps/ps_document.h"
#include "tests/hosts/ps/ps_host_objects.h"

namespace zt1::test {

class ps_document_binding {
public:
    // The document must outlive the binding and keep its channels.
    void bind(ps_document& document);

    ReadImageDocumentDesc* description() { return &description_; }
    // Null for a pointer that is not one of this document's ports.
    PIChannelPortDesc* port(PIChannelPort port) const;

private:
    PIChannelPort make_port(ps_channel& channel, std::int32_t width, std::int32_t height, bool write);

    ReadImageDocumentDesc description_{};
    std::vector<std::unique_ptr<ReadChannelDesc>> channels_;
    std::unique_ptr<ReadChannelDesc> selection_;
    std::vector<std::unique_ptr<PIChannelPortDesc>> ports_;
};

}  // namespace zt1::test
