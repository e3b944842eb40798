// The built program itself, in a folder of its own: its own path comes from
// the system, its output goes through the real console streams.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "tests/installer/plugdrop_fixture.h"

extern char** environ;

namespace zt1::plugdrop::testing {
namespace {

using PlugdropProcess = plugdrop_test;

TEST_F(PlugdropProcess, InstallsFromItsOwnFolderAndPrintsNonAsciiPaths)
{
    // The program and the plug-in side by side in a non-ASCII folder.
    fs::path bin = make_folder("Pl\xc3\xbcgdrop \xe6\x97\xa5");
    fs::copy_file(PLUGDROP_BINARY, bin / "plugdrop");
    write_file(bin / "Lumivex.aex", "plug-in");
    fs::path plugins = make_folder("Adobe/After Effects 2024/Plug-ins \xc3\x84");
    add_plugin_path("After Effects", "24.0", plugins.string() + "/");
    add_plugin_path("Premiere Pro", "24.0", plugins.string());

    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable)
        if (std::strncmp(*variable, "LUMIVEX_REGISTRY_DIR=", 21) != 0 && std::strncmp(*variable, "LC_", 3) != 0 &&
            std::strncmp(*variable, "LANG=", 5) != 0)
            environment.emplace_back(*variable);
    environment.push_back("LUMIVEX_REGISTRY_DIR=" + registry_folder().string());
    // The console writes UTF-8 whatever the caller's locale.
    environment.push_back("LC_ALL=C");
    std::vector<char*> envp;
    for (auto& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);

    std::string program = (bin / "plugdrop").string();
    std::string out_path = (root() / "stdout").string(), err_path = (root() / "stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Started from elsewhere: the source must come from the program's folder.
    posix_spawn_file_actions_addchdir_np(&actions, root().c_str());
    char name[] = "plugdrop", plugin[] = "Lumivex.aex";
    char* argv[] = {name, plugin, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read_file(out_path),
              "Zentaro AEX plugdrop/Uninstaller\n"
              "Starting in Installer mode\n"
              "Detected After Effects Versions: [\"24.0\"]\n"
              "Detected Premiere Pro Versions: [\"24.0\"]\n"
              "Detected Plugin Locations: {\"" +
                  plugins.string() + "\"}\n" + "Installing Lumivex.aex to " + plugins.string() + " success\n");
    EXPECT_EQ(read_file(err_path), "");
    EXPECT_EQ(read_file(plugins / "Lumivex.aex"), "plug-in");
}

}  // namespace
}  // namespace zt1::plugdrop::testing
