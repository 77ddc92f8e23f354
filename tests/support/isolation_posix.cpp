/*
 * Runs work in a forked child whose user or mounts are changed first, so that the test process
 * keeps its own, and brings the result back through a pipe as text. RunInChild does the forking
 * and reading; the public functions differ in the preparation they hand it. RunUnprivileged calls
 * the work directly when the user is not root, and an exception from the work then reaches the
 * caller.
 */
#include "isolation.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orbanex::test {

namespace {

constexpr uid_t kNobody = 65534;

// Prepares the child's conditions; returns an empty text, or why they cannot be had.
using Preparation = std::function<std::string()>;

// Goes on after a short write from where it stopped, and tries again when a signal interrupts it;
// another error ends it with the rest unsent.
void WriteAllTo(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put <= 0 && errno != EINTR)
            return;
        if (put > 0)
            done += static_cast<std::size_t>(put);
    }
}

std::string SystemError(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

// The child answers "R" and the work's result, or "N" and why the conditions were not had.
std::optional<std::string> RunInChild(const Preparation& prepare, const std::string& folder,
                                      const IsolatedWork& work, std::string& whyNot)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        whyNot = SystemError("pipe");
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        // Built by appending: GCC 12 warns falsely (-Wrestrict) on "N" + text at -O3.
        std::string answer;
        const std::string problem = prepare();
        if (!problem.empty()) {
            answer.append("N").append(problem);
        } else {
            // An exception cannot cross to the parent process, so its message travels as a result;
            // the caller sees the text, not nullopt.
            try {
                const std::string result = work(folder);
                answer.append("R").append(result);
            } catch (const std::exception& error) {
                answer.append("Runexpected exception: ").append(error.what());
            }
        }
        // _exit leaves out the exit handlers and stream buffers copied from the parent, which
        // would otherwise run or be written twice.
        WriteAllTo(pipeFds[1], answer);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    // The answer is read to its end before waitpid: one larger than the pipe holds would keep the
    // child writing while the parent waited for it to exit.
    std::string answer;
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(pipeFds[0], chunk, sizeof chunk);
        if (got > 0)
            answer.append(chunk, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // An answer starts with a letter even when the result is empty: "R" alone comes back as an
    // empty text, while no bytes at all mean that the child ended early.
    if (answer.empty()) {
        whyNot = "the child process died without an answer";
        return std::nullopt;
    }
    if (answer[0] == 'N') {
        whyNot = answer.substr(1);
        return std::nullopt;
    }
    return answer.substr(1);
}

std::string BecomeNobody()
{
    // The order matters: without root's user id the process may no longer change its groups, so
    // the user goes last. Setting the real, effective and saved ids together leaves no way back.
    if (::setgroups(0, nullptr) != 0)
        return SystemError("setgroups");
    if (::setresgid(kNobody, kNobody, kNobody) != 0)
        return SystemError("setresgid");
    if (::setresuid(kNobody, kNobody, kNobody) != 0)
        return SystemError("setresuid");
    return {};
}

// An empty tmpfs over `target`, seen only by this process and its children.
std::string MountTmpfsOver(const std::string& target, const std::string& options)
{
    if (::geteuid() != 0)
        return "mounting a tmpfs needs root";
    if (::unshare(CLONE_NEWNS) != 0)
        return SystemError("unshare(CLONE_NEWNS)");
    // A new namespace can still share mount events with the old one; without this step the tmpfs
    // could appear outside the child too.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return SystemError("making / private");
    if (::mount("tmpfs", target.c_str(), "tmpfs", 0, options.c_str()) != 0)
        return SystemError("mount tmpfs over " + target);
    return {};
}

} // namespace

std::optional<std::string> RunUnprivileged(const std::string& folder, const IsolatedWork& work,
                                           std::string& whyNot)
{
    if (::geteuid() != 0)
        return work(folder);
    // Only the folder itself changes hands, not what is already in it.
    if (::chown(folder.c_str(), kNobody, kNobody) != 0) {
        whyNot = SystemError("chown " + folder);
        return std::nullopt;
    }
    return RunInChild(BecomeNobody, folder, work, whyNot);
}

std::optional<std::string> RunOnSmallDisk(const std::string& folder, long bytes,
                                          const IsolatedWork& work, std::string& whyNot)
{
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    return RunInChild([&] { return MountTmpfsOver(folder, options); }, folder, work, whyNot);
}

std::optional<std::string> RunWithoutProc(const std::string& folder, const IsolatedWork& work,
                                          std::string& whyNot)
{
    return RunInChild([] { return MountTmpfsOver("/proc", "size=4096,mode=0555"); }, folder, work,
                      whyNot);
}

} // namespace orbanex::test
