#pragma once
// The records of a filter call and the entry point every filter exports.
#include "platform/pssdk/ps_channel_ports.h"
#include "platform/pssdk/ps_descriptor_procs.h"
#include "platform/pssdk/ps_handle_procs.h"
#include "platform/pssdk/ps_sp_basic.h"

// Selectors of PluginMain.
inline constexpr std::int16_t filterSelectorAbout = 0;
inline constexpr std::int16_t filterSelectorParameters = 1;
inline constexpr std::int16_t filterSelectorPrepare = 2;
inline constexpr std::int16_t filterSelectorStart = 3;
inline constexpr std::int16_t filterSelectorContinue = 4;
inline constexpr std::int16_t filterSelectorFinish = 5;

struct PlatformData {
    // The host's main window.
    intptr_t hwnd;
};

using ProgressProc = void (*)(std::int32_t done, std::int32_t total);

// Only the fields the filter reads or writes.
struct FilterRecord {
    // One handle the filter owns the contents of; the host keeps it between runs.
    Handle parameters;
    ProgressProc progressProc;
    HandleProcs* handleProcs;
    void* platformData;
    PIDescriptorParameters* descriptorParameters;
    SPBasicSuite* sSPBasic;
    ReadImageDocumentDesc* documentInfo;
};
using FilterRecordPtr = FilterRecord*;

// The record of the About selector.
struct AboutRecord {
    void* platformData;
    SPBasicSuite* sSPBasic;
};

// void PluginMain(int16 selector, void* record, intptr_t* data, int16* result)
using ps_plugin_main = void (*)(std::int16_t selector, void* record, intptr_t* data, std::int16_t* result);
