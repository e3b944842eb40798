#pragma once
// Marks the few functions a plug-in module exports under their plain names.
#define LUMIVEX_EXPORT __attribute__((visibility("default")))
