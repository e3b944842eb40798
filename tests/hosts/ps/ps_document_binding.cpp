/*
 * Rebuilds, on each bind, the filter-record view of a document: one channel description per target
 * channel, chained through next, plus an optional selection description, each with ports that
 * point back at its ps_channel. port() maps a port pointer the filter passes back to its
 * descriptor.
 */
#include "tests/hosts/ps/ps_document_binding.h"

namespace zt1::test {

PIChannelPort ps_document_binding::make_port(ps_channel& channel, std::int32_t width, std::int32_t height, bool write)
{
    ports_.push_back(std::make_unique<PIChannelPortDesc>(PIChannelPortDesc{&channel, width, height, write}));
    return ports_.back().get();
}

void ps_document_binding::bind(ps_document& document)
{
    // Everything from the previous bind is dropped first, so earlier description and port pointers
    // no longer count and port() answers null for them.
    channels_.clear();
    selection_.reset();
    ports_.clear();
    const VRect bounds{0, 0, document.height(), document.width()};
    const auto describe = [&](ps_channel& channel, bool writable) {
        auto desc = std::make_unique<ReadChannelDesc>();
        desc->minVersion = 0;
        desc->maxVersion = 1;
        desc->port = make_port(channel, document.width(), document.height(), false);
        desc->bounds = bounds;
        desc->depth = channel.depth;
        desc->channelType = channel.type;
        // Points into the channel's own string, so the document must keep its channels while
        // bound.
        desc->name = channel.name.c_str();
        desc->writePort = writable ? make_port(channel, document.width(), document.height(), true) : nullptr;
        return desc;
    };
    for (ps_channel& channel : document.channels()) channels_.push_back(describe(channel, true));
    for (std::size_t i = 0; i + 1 < channels_.size(); ++i) channels_[i]->next = channels_[i + 1].get();
    // The selection gets only a read port, because describe is told it is not writable.
    if (document.selection()) selection_ = describe(*document.selection(), false);

    description_ = {};
    description_.minVersion = 0;
    description_.maxVersion = 1;
    description_.imageMode = document.mode();
    description_.depth = document.depth();
    description_.bounds = bounds;
    description_.targetCompositeChannels = channels_.empty() ? nullptr : channels_.front().get();
    description_.selection = selection_.get();
}

PIChannelPortDesc* ps_document_binding::port(PIChannelPort port) const
{
    for (const auto& p : ports_)
        if (p.get() == port) return p.get();
    return nullptr;
}

}  // namespace zt1::test
