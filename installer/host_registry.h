#pragma once
// The hosts' entries in the machine-wide registry: their versions and the
// common plug-in folder of each version. Reads only.
#include <string>
#include <string_view>
#include <vector>

namespace zt1::plugdrop {

// The hosts whose plug-in folders receive the plug-in, in this order.
inline constexpr std::u16string_view host_names[] = {u"After Effects", u"Premiere Pro"};

// "SOFTWARE\Adobe\" + host.
std::u16string make_host_registry_key(std::u16string_view host);
// The host key's subkeys in the registry's order, without "CurrentVersion";
// empty when the host key is missing.
std::vector<std::u16string> list_host_versions(std::u16string_view host);
// The REG_SZ value "CommonPluginInstallPath" of the version key; empty when
// the key or the value is missing or the value has another type.
std::u16string read_plugin_install_path(std::u16string_view host, std::u16string_view version);

}  // namespace zt1::plugdrop
