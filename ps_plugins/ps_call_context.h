#pragma once
// What one filter instance keeps between PluginMain calls, in the data word
// Photoshop hands back each time. Plain C memory: Photoshop never frees it,
// and no handle procedure is applied to it.
#include <cstdint>

#include "platform/pssdk/ps_buffer_suite.h"
#include "platform/pssdk/ps_channel_ports.h"
#include "platform/pssdk/ps_filter_record.h"

namespace zt1 {

struct ps_call_context {
    std::int16_t* result;         // of the current call
    FilterRecord* filter_record;  // of the current call
    ReadImageDocumentDesc* document_info;
    float scale;
    const PSChannelPortsSuite1* channel_ports;
    const PSBufferSuite2* buffer_suite;  // required of the host, never called
};

// Clears the fields, copies the document info, acquires both suites
// (-30900 in the result when one is missing) and makes the parameters handle.
void ps_init_call_context(ps_call_context& context);
// A one-byte parameters handle in the filter record; -108 when it cannot be made.
void ps_ensure_parameters_handle(ps_call_context& context);

// The show-dialog byte of the parameters handle: 1 opens the editor at the next Start.
bool ps_show_dialog(const ps_call_context& context);
void ps_set_show_dialog(ps_call_context& context, bool show);

}  // namespace zt1
