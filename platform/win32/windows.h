#pragma once
// Our Linux stand-in for the Windows API that the plug-ins, the installer and
// the UI kit use. Include this one header; the focused headers it gathers
// each hold one part of the API.
#include "platform/win32/debug_output.h"
#include "platform/win32/file_version.h"
#include "platform/win32/files.h"
#include "platform/win32/message_box.h"
#include "platform/win32/module.h"
#include "platform/win32/module_resources.h"
#include "platform/win32/registry.h"
#include "platform/win32/screens.h"
#include "platform/win32/shell.h"
#include "platform/win32/text_conversion.h"
#include "platform/win32/threads.h"
#include "platform/win32/win_error.h"
#include "platform/win32/win_types.h"
#include "platform/win32/window_api.h"
#include "platform/win32/window_messages.h"
#include "platform/win32/window_present.h"
