// A small filter module for proving the fake Photoshop: it inverts every
// target channel through the channel ports (blended by the selection), counts
// its runs in the descriptor registry, records one item of every descriptor
// type at Finish and, when an action is replayed, writes down what it read.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/export.h"
#include "platform/pssdk/ps_buffer_suite.h"
#include "platform/pssdk/ps_descriptor_registry_suite.h"
#include "platform/pssdk/ps_filter_record.h"
#include "platform/pssdk/ps_four_char_codes.h"
#include "platform/pssdk/ps_status_codes.h"
#include "tests/hosts/ps/ps_invert_module.h"

namespace {

using namespace zt1::test;

// Per-instance state that survives between selectors: PluginMain callocs it on the first non-About
// call and keeps its address in *data, so it starts with zero runs, no dialog and an empty
// summary.
struct invert_context {
    std::int32_t runs;
    bool dialog;
    // NUL-terminated summary of the last replayed descriptor; read_descriptor cuts it to 511
    // characters.
    char seen[512];
};

// Everything one selector call needs, passed to each helper by reference; ports is filled in by
// PluginMain once the channel ports suite is acquired.
struct call {
    FilterRecord* record;
    invert_context* context;
    std::int16_t* result;
    const PSChannelPortsSuite1* ports;
};

// Makes sure a one-byte parameters handle exists and starts at 0; that byte carries the dialog
// flag from Parameters, or from a replay, to Start. When newProc fails the result becomes
// memFullErr and PluginMain runs no selector.
bool ensure_parameters(call& c)
{
    if (c.record->parameters) return true;
    c.record->parameters = c.record->handleProcs->newProc(1);
    if (!c.record->parameters) {
        *c.result = memFullErr;
        return false;
    }
    **c.record->parameters = 0;
    return true;
}

// Loads the run count kept in the registry into the context, so counting carries on from the
// registry's value. The count is taken only when the runs item is exactly four bytes and both
// reads succeed; otherwise the context keeps its own value. The descriptor suite is released
// before the registry suite.
void read_registry(call& c)
{
    SPBasicSuite* basic = c.record->sSPBasic;
    const PSDescriptorRegistryProcs* registry = nullptr;
    const PSActionDescriptorProcs* descriptors = nullptr;
    if (basic->AcquireSuite(kPSDescriptorRegistrySuite, kPSDescriptorRegistrySuiteVersion,
                            reinterpret_cast<const void**>(&registry)) != 0)
        return;
    if (basic->AcquireSuite(kPSActionDescriptorSuite, kPSActionDescriptorSuiteVersion,
                            reinterpret_cast<const void**>(&descriptors)) == 0) {
        PIActionDescriptor d = nullptr;
        if (registry->Get(ps_invert_registry_key, &d) == 0 && d) {
            std::int32_t length = 0;
            std::int32_t runs = 0;
            if (descriptors->GetDataLength(d, ps_invert_key_runs, &length) == 0 && length == 4 &&
                descriptors->GetData(d, ps_invert_key_runs, &runs) == 0)
                c.context->runs = runs;
            descriptors->Free(d);
        }
        basic->ReleaseSuite(kPSActionDescriptorSuite, kPSActionDescriptorSuiteVersion);
    }
    basic->ReleaseSuite(kPSDescriptorRegistrySuite, kPSDescriptorRegistrySuiteVersion);
}

// Stores runs (four bytes), the summary (its strlen bytes, without the NUL) and the dialog flag
// (one byte) under the module's registry key; it runs at every Finish, whether or not an action
// was recorded.
void write_registry(call& c)
{
    SPBasicSuite* basic = c.record->sSPBasic;
    const PSDescriptorRegistryProcs* registry = nullptr;
    const PSActionDescriptorProcs* descriptors = nullptr;
    if (basic->AcquireSuite(kPSDescriptorRegistrySuite, kPSDescriptorRegistrySuiteVersion,
                            reinterpret_cast<const void**>(&registry)) != 0)
        return;
    if (basic->AcquireSuite(kPSActionDescriptorSuite, kPSActionDescriptorSuiteVersion,
                            reinterpret_cast<const void**>(&descriptors)) == 0) {
        PIActionDescriptor d = nullptr;
        if (descriptors->Make(&d) == 0) {
            std::uint8_t dialog = c.context->dialog ? 1 : 0;
            descriptors->PutData(d, ps_invert_key_runs, 4, &c.context->runs);
            descriptors->PutData(d, ps_invert_key_seen, static_cast<std::int32_t>(std::strlen(c.context->seen)),
                                 c.context->seen);
            descriptors->PutData(d, ps_invert_key_dialog, 1, &dialog);
            registry->Register(ps_invert_registry_key, d, true);
            descriptors->Free(d);
        }
        basic->ReleaseSuite(kPSActionDescriptorSuite, kPSActionDescriptorSuiteVersion);
    }
    basic->ReleaseSuite(kPSDescriptorRegistrySuite, kPSDescriptorRegistrySuiteVersion);
}

std::string code_text(std::uint32_t code)
{
    // High byte first, so a code holding its first character in the top byte reads back in order,
    // as in the summary's "PRV3" and "RGBC".
    return std::string{static_cast<char>(code >> 24), static_cast<char>(code >> 16), static_cast<char>(code >> 8),
                       static_cast<char>(code)};
}

// Reads the replayed descriptor into the summary "key=value;...;close=status".
void read_descriptor(call& c)
{
    // The summary is cleared first, so a Start without read procedures leaves it empty, and then
    // the parameters byte also keeps its value. Otherwise the byte ends as 1 only when playInfo
    // asks for the dialog, even if the descriptor could not be opened.
    PIDescriptorParameters* params = c.record->descriptorParameters;
    c.context->seen[0] = 0;
    if (!params || !params->readDescriptorProcs) return;
    ReadDescriptorProcs* procs = params->readDescriptorProcs;
    // Zero-terminated list of the keys the filter expects; the text key is not in it but is still
    // handled when getKeyProc returns it.
    DescriptorKeyID keys[] = {ps_invert_key_float,   ps_invert_key_integer, ps_invert_key_enum,
                              ps_invert_key_boolean, ps_invert_key_object,  0};
    PIReadDescriptor token = procs->openReadDescriptorProc(params->descriptor, keys);
    if (token) {
        std::string seen;
        DescriptorKeyID key = 0;
        DescriptorTypeID type = 0;
        std::int32_t flags = 0;
        // Each item adds "code=value(status);" and the loop stops after the first failed get; a
        // key not handled here adds "code=" with no value, e.g. "zzzz=(0);".
        while (procs->getKeyProc(token, &key, &type, &flags)) {
            seen += code_text(key) + "=";
            OSErr status = noErr;
            if (key == ps_invert_key_float) {
                double v = 0;
                status = procs->getFloatProc(token, &v);
                seen += std::to_string(v);
            } else if (key == ps_invert_key_integer) {
                std::int32_t v = 0;
                status = procs->getIntegerProc(token, &v);
                seen += std::to_string(v);
            } else if (key == ps_invert_key_enum) {
                DescriptorEnumID v = 0;
                status = procs->getEnumeratedProc(token, &v);
                seen += code_text(v);
            } else if (key == ps_invert_key_boolean) {
                Boolean v = 0;
                status = procs->getBooleanProc(token, &v);
                seen += std::to_string(v);
            } else if (key == ps_invert_key_text) {
                Handle h = nullptr;
                status = procs->getTextProc(token, &h);
                if (h) {
                    const std::int32_t size = c.record->handleProcs->getSizeProc(h);
                    Ptr p = c.record->handleProcs->lockProc(h, false);
                    // c_str() stops at the first NUL, so the text's trailing NUL stays out of the
                    // summary: the 7-byte "00abff" handle gives "00abff".
                    seen += std::string(p, p + size).c_str();
                    c.record->handleProcs->unlockProc(h);
                    c.record->handleProcs->disposeProc(h);
                }
            } else if (key == ps_invert_key_object) {
                DescriptorClassID object_class = 0;
                PIDescriptorHandle h = nullptr;
                status = procs->getObjectProc(token, &object_class, &h);
                seen += code_text(object_class) + "(";
                // The object's own descriptor is read with a colour key list; each integer is
                // followed by a comma and the sub-reader's close status ends the group, giving
                // "RGBC(127,63,255,0)".
                DescriptorKeyID colour_keys[] = {keyRed, keyGreen, keyBlue, 0};
                PIReadDescriptor sub = h ? procs->openReadDescriptorProc(h, colour_keys) : nullptr;
                if (sub) {
                    while (procs->getKeyProc(sub, &key, &type, &flags)) {
                        std::int32_t v = 0;
                        procs->getIntegerProc(sub, &v);
                        seen += std::to_string(v) + ",";
                    }
                    seen += std::to_string(procs->closeReadDescriptorProc(sub));
                }
                seen += ")";
                c.record->handleProcs->disposeProc(h);
            }
            seen += "(" + std::to_string(status) + ");";
            if (status != noErr) break;
        }
        // The close status is appended also when a get failed, as in
        // "flot=0.000000(-1700);close=-1700".
        seen += "close=" + std::to_string(procs->closeReadDescriptorProc(token));
        // strncpy stops at 511 characters and adds no terminator when cut short, so the next line
        // sets it.
        std::strncpy(c.context->seen, seen.c_str(), sizeof c.context->seen - 1);
        c.context->seen[sizeof c.context->seen - 1] = 0;
    }
    **c.record->parameters = params->playInfo == plugInDialogDisplay ? 1 : 0;
}

bool invert_channels(call& c)
{
    // All target channels are treated as having the first one's bounds; with no target channel the
    // function returns false without setting an error, and Start leaves runs unchanged.
    ReadImageDocumentDesc* doc = c.record->documentInfo;
    ReadChannelDesc* first = doc->targetCompositeChannels;
    if (!first) return false;
    const VRect bounds = first->bounds;
    const std::int32_t w = bounds.right - bounds.left;
    const std::int32_t h = bounds.bottom - bounds.top;
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);

    // The selection at its own depth; everything selected without one.
    std::vector<std::uint32_t> mask(n, 1);
    // With no selection every mask entry is 1 of 1, so the blend below reduces to max - v, a full
    // inversion.
    std::uint32_t mask_max = 1;
    if (ReadChannelDesc* s = doc->selection) {
        const std::int32_t bytes = (s->depth + 7) / 8;
        std::vector<std::uint8_t> buffer(n * bytes);
        // Destination of w by h at the origin; the scaling maps the selection's own bounds onto
        // it, so the mask has one entry per channel pixel.
        VRect rect{0, 0, h, w};
        PSScaling scaling{s->bounds, rect};
        // Tightly packed: each row is w * depth bits and each pixel depth bits, starting at bit 0.
        PixelMemoryDesc memory{buffer.data(), w * s->depth, s->depth, 0, s->depth};
        if (c.ports->ReadScaledPixels(s->port, &rect, &scaling, &memory) != 0) {
            *c.result = errPlugInHostInsufficient;
            return false;
        }
        // 16-bit data runs from 0 to 32768 here, other depths to 255.
        mask_max = s->depth == 16 ? 32768 : 255;
        for (std::size_t i = 0; i < n; ++i) {
            if (bytes == 2) {
                std::uint16_t v;
                std::memcpy(&v, &buffer[2 * i], 2);
                mask[i] = v;
            } else {
                mask[i] = buffer[i];
            }
        }
    }

    std::int32_t done = 0;
    for (ReadChannelDesc* ch = first; ch; ch = ch->next) {
        const std::int32_t bytes = (ch->depth + 7) / 8;
        const std::uint32_t max = ch->depth == 16 ? 32768 : 255;
        std::vector<std::uint8_t> buffer(n * bytes);
        PixelMemoryDesc memory{buffer.data(), w * ch->depth, ch->depth, 0, ch->depth};
        Boolean ok = false;
        VRect rect = bounds;
        if (c.ports->CanRead(ch->port, &ok) != 0 || !ok ||
            c.ports->ReadPixelsFromLevel(ch->port, 0, &rect, &memory) != 0) {
            *c.result = errPlugInHostInsufficient;
            return false;
        }
        for (std::size_t i = 0; i < n; ++i) {
            std::uint32_t v;
            if (bytes == 2) {
                std::uint16_t s;
                std::memcpy(&s, &buffer[2 * i], 2);
                v = s;
            } else {
                v = buffer[i];
            }
            // out = (v * (M - m) + (max - v) * m + M / 2) / M, rounded to nearest. For 8-bit data
            // with an 8-bit mask m = 128, M = 255 and v = 200: (200 * 127 + 55 * 128 + 127) / 255
            // = 32567 / 255 = 127. An unselected pixel (m = 0) keeps v, a fully selected one gets
            // max - v.
            const std::uint64_t inv = max - v;
            const std::uint64_t out =
                (static_cast<std::uint64_t>(v) * (mask_max - mask[i]) + inv * mask[i] + mask_max / 2) / mask_max;
            if (bytes == 2) {
                const std::uint16_t s = static_cast<std::uint16_t>(out);
                std::memcpy(&buffer[2 * i], &s, 2);
            } else {
                buffer[i] = static_cast<std::uint8_t>(out);
            }
        }
        // The read got rect by pointer, so it is set from bounds again before the write.
        rect = bounds;
        if (c.ports->CanWrite(ch->writePort, &ok) != 0 || !ok ||
            c.ports->WritePixelsToBaseLevel(ch->writePort, &rect, &memory) != 0) {
            *c.result = errPlugInHostInsufficient;
            return false;
        }
        // Progress is reported after each channel as done out of 3.
        c.record->progressProc(++done, 3);
    }
    return true;
}

// Order matters: the registry sets runs, read_descriptor may set the parameters byte from a
// replay, and only then is the byte taken as the dialog flag and reset to 0 for the next call.
// runs counts only runs whose inversion succeeded.
void start(call& c)
{
    read_registry(c);
    read_descriptor(c);
    c.context->dialog = **c.record->parameters == 1;
    **c.record->parameters = 0;
    if (invert_channels(c)) ++c.context->runs;
}

// Records float, integer (the run count after this Start), enumerated, boolean, object and text in
// that order, then closes the descriptor into params->descriptor. Without write procedures nothing
// is recorded, but the registry is still written.
void finish(call& c)
{
    PIDescriptorParameters* params = c.record->descriptorParameters;
    if (params && params->writeDescriptorProcs) {
        WriteDescriptorProcs* procs = params->writeDescriptorProcs;
        PIWriteDescriptor token = procs->openWriteDescriptorProc();
        const double half = 0.5;
        procs->putFloatProc(token, ps_invert_key_float, &half);
        procs->putIntegerProc(token, ps_invert_key_integer, c.context->runs);
        procs->putEnumeratedProc(token, ps_invert_key_enum, ps_four_char("PRVT"), ps_four_char("PRV3"));
        procs->putBooleanProc(token, ps_invert_key_boolean, true);
        // The colour is built as a second write descriptor, closed into its own handle, put into
        // the main one and disposed.
        PIWriteDescriptor colour = procs->openWriteDescriptorProc();
        procs->putIntegerProc(colour, keyRed, 127);
        procs->putIntegerProc(colour, keyGreen, 63);
        procs->putIntegerProc(colour, keyBlue, 255);
        PIDescriptorHandle object = nullptr;
        if (procs->closeWriteDescriptorProc(colour, &object) == 0) {
            procs->putObjectProc(token, ps_invert_key_object, classRGBColor, object);
            c.record->handleProcs->disposeProc(object);
        }
        // Seven bytes: the six characters and their NUL.
        Handle text = c.record->handleProcs->newProc(7);
        if (text) {
            std::memcpy(c.record->handleProcs->lockProc(text, false), "00abff", 7);
            c.record->handleProcs->unlockProc(text);
            procs->putTextProc(token, ps_invert_key_text, text);
            c.record->handleProcs->disposeProc(text);
        }
        procs->closeWriteDescriptorProc(token, &params->descriptor);
    }
    write_registry(c);
}

}  // namespace

// About returns at once, before any memory is allocated or suites acquired. Every other selector
// needs both the channel ports and buffer suites; missing either gives errPlugInHostInsufficient
// and nothing runs.
extern "C" LUMIVEX_EXPORT void PluginMain(std::int16_t selector, void* record, intptr_t* data, std::int16_t* result)
{
    *result = noErr;
    if (selector == filterSelectorAbout) return;
    auto* filter = static_cast<FilterRecord*>(record);
    // *data is 0 until this call stores the context's address; later calls reuse that context.
    if (*data == 0) {
        void* memory = std::calloc(1, sizeof(invert_context));
        if (!memory) {
            *result = memFullErr;
            return;
        }
        *data = reinterpret_cast<intptr_t>(memory);
    }
    call c{filter, reinterpret_cast<invert_context*>(*data), result, nullptr};
    SPBasicSuite* basic = filter->sSPBasic;
    const PSBufferSuite2* buffers = nullptr;
    if (!basic || basic->AcquireSuite(kPSChannelPortsSuite, kPSChannelPortsSuiteVersion3,
                                      reinterpret_cast<const void**>(&c.ports)) != 0) {
        *result = errPlugInHostInsufficient;
        return;
    }
    if (basic->AcquireSuite(kPSBufferSuite, kPSBufferSuiteVersion2, reinterpret_cast<const void**>(&buffers)) != 0) {
        // The ports suite is already held, so it is released before failing.
        basic->ReleaseSuite(kPSChannelPortsSuite, kPSChannelPortsSuiteVersion3);
        *result = errPlugInHostInsufficient;
        return;
    }
    if (ensure_parameters(c)) {
        switch (selector) {
        // Parameters only raises the dialog flag; Start reads and clears it.
        case filterSelectorParameters: **filter->parameters = 1; break;
        case filterSelectorStart: start(c); break;
        case filterSelectorFinish: finish(c); break;
        default: break;
        }
    }
    basic->ReleaseSuite(kPSBufferSuite, kPSBufferSuiteVersion2);
    basic->ReleaseSuite(kPSChannelPortsSuite, kPSChannelPortsSuiteVersion3);
}
