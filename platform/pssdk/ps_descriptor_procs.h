#pragma once
// Scripting parameters of a filter call: the recorded action's descriptor and
// the procedures that read and write descriptor handles.
#include "platform/pssdk/ps_action_descriptor_suite.h"

struct PIOpaqueReadDescriptor;
struct PIOpaqueWriteDescriptor;
using PIReadDescriptor = PIOpaqueReadDescriptor*;
using PIWriteDescriptor = PIOpaqueWriteDescriptor*;
using PIDescriptorHandle = Handle;
// Keys a reader expects, ended by 0.
using DescriptorKeyIDArray = DescriptorKeyID*;

// playInfo, then recordInfo.
inline constexpr std::int16_t plugInDialogDontDisplay = 0;
inline constexpr std::int16_t plugInDialogDisplay = 1;
inline constexpr std::int16_t plugInDialogSilent = 2;
inline constexpr std::int16_t plugInDialogOptional = 0;
inline constexpr std::int16_t plugInDialogRequired = 1;
inline constexpr std::int16_t plugInDialogNone = 2;

struct ReadDescriptorProcs {
    std::int16_t readDescriptorProcsVersion;
    std::int16_t numReadDescriptorProcs;
    PIReadDescriptor (*openReadDescriptorProc)(PIDescriptorHandle descriptor, DescriptorKeyIDArray keys);
    // The first error of the read, or errMissingParameter for an expected key never seen.
    OSErr (*closeReadDescriptorProc)(PIReadDescriptor token);
    Boolean (*getKeyProc)(PIReadDescriptor token, DescriptorKeyID* key, DescriptorTypeID* type, std::int32_t* flags);
    OSErr (*getIntegerProc)(PIReadDescriptor token, std::int32_t* value);
    OSErr (*getFloatProc)(PIReadDescriptor token, double* value);
    OSErr (*getBooleanProc)(PIReadDescriptor token, Boolean* value);
    // A new handle the caller disposes.
    OSErr (*getTextProc)(PIReadDescriptor token, Handle* value);
    OSErr (*getEnumeratedProc)(PIReadDescriptor token, DescriptorEnumID* value);
    // A new descriptor handle the caller disposes.
    OSErr (*getObjectProc)(PIReadDescriptor token, DescriptorClassID* type, PIDescriptorHandle* value);
};

struct WriteDescriptorProcs {
    std::int16_t writeDescriptorProcsVersion;
    std::int16_t numWriteDescriptorProcs;
    PIWriteDescriptor (*openWriteDescriptorProc)();
    // A new descriptor handle; the host owns what it receives in the filter record.
    OSErr (*closeWriteDescriptorProc)(PIWriteDescriptor token, PIDescriptorHandle* descriptor);
    OSErr (*putIntegerProc)(PIWriteDescriptor token, DescriptorKeyID key, std::int32_t value);
    OSErr (*putFloatProc)(PIWriteDescriptor token, DescriptorKeyID key, const double* value);
    OSErr (*putBooleanProc)(PIWriteDescriptor token, DescriptorKeyID key, Boolean value);
    // The text handle stays the caller's.
    OSErr (*putTextProc)(PIWriteDescriptor token, DescriptorKeyID key, Handle value);
    OSErr (*putEnumeratedProc)(PIWriteDescriptor token, DescriptorKeyID key, DescriptorTypeID type,
                               DescriptorEnumID value);
    // The object handle stays the caller's.
    OSErr (*putObjectProc)(PIWriteDescriptor token, DescriptorKeyID key, DescriptorClassID type,
                           PIDescriptorHandle value);
};

struct PIDescriptorParameters {
    std::int16_t descriptorParametersVersion;
    std::int16_t playInfo;
    std::int16_t recordInfo;
    PIDescriptorHandle descriptor;
    WriteDescriptorProcs* writeDescriptorProcs;
    ReadDescriptorProcs* readDescriptorProcs;
};
