#pragma once

#include <functional>
#include <optional>
#include <string>

namespace orbanex::test {

// Runs work that needs conditions root cannot see in-process: its result text comes back, or
// nothing when the condition cannot be made here (the reason is then in `whyNot`).
using IsolatedWork = std::function<std::string(const std::string& folder)>;

// As the user "nobody", for whom file permissions hold (root ignores them). The folder is handed
// to that user first. A test run by an ordinary user simply runs the work.
std::optional<std::string> RunUnprivileged(const std::string& folder, const IsolatedWork& work,
                                           std::string& whyNot);

// With a tmpfs of `bytes` mounted over the folder in a private mount namespace, so that writing
// more fills the disk. Needs root.
std::optional<std::string> RunOnSmallDisk(const std::string& folder, long bytes,
                                          const IsolatedWork& work, std::string& whyNot);

// With an empty /proc, as in a chroot or a minimal container. Needs root.
std::optional<std::string> RunWithoutProc(const std::string& folder, const IsolatedWork& work,
                                          std::string& whyNot);

} // namespace orbanex::test
