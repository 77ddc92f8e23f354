#include "childprocess.h"
#include "fileio/widepath_windows.h"

#include <stdexcept>
#include <windows.h>

namespace orbanex::test {

namespace {

// An argument as the C runtime of the child splits its command line again.
std::wstring Quoted(const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos)
        return argument;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

// Reads what is waiting in `pipe`, without waiting for more.
void ReadWaiting(HANDLE pipe, std::string& into)
{
    DWORD waiting = 0;
    while (::PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0) {
        std::string chunk(waiting, '\0');
        DWORD got = 0;
        if (!::ReadFile(pipe, chunk.data(), waiting, &got, nullptr) || got == 0)
            return;
        into.append(chunk.data(), got);
    }
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& folder)
{
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE outWrite = nullptr;
    HANDLE errWrite = nullptr;
    if (!::CreatePipe(&out_, &outWrite, &inherited, 0) ||
        !::CreatePipe(&err_, &errWrite, &inherited, 0))
        throw std::runtime_error("CreatePipe failed");
    ::SetHandleInformation(out_, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(err_, HANDLE_FLAG_INHERIT, 0);

    std::wstring commandLine;
    for (const std::string& argument : argv)
        commandLine += (commandLine.empty() ? L"" : L" ") + Quoted(WideText(argument));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = outWrite;
    startup.hStdError = errWrite;
    PROCESS_INFORMATION started{};
    const bool ok = ::CreateProcessW(WidePath(argv[0]).c_str(), commandLine.data(), nullptr,
                                     nullptr, TRUE, CREATE_NEW_PROCESS_GROUP, nullptr,
                                     WidePath(folder).c_str(), &startup, &started);
    ::CloseHandle(outWrite);
    ::CloseHandle(errWrite);
    if (!ok)
        throw std::runtime_error("cannot start " + argv[0]);
    ::CloseHandle(started.hThread);
    process_ = started.hProcess;
    pid_ = static_cast<int>(started.dwProcessId);
}

ChildProcess::~ChildProcess()
{
    if (process_)
        Finish();
}

std::size_t ChildProcess::UnreadOutput() const
{
    DWORD bytes = 0;
    return ::PeekNamedPipe(out_, nullptr, 0, nullptr, &bytes, nullptr) ? bytes : 0;
}

// The pipes are drained while the child runs and once more when it has ended, not read to their
// end: a process started on the child's behalf may inherit them and outlive it (wine starts its
// own services so), and their end would then never come.
ProcessResult ChildProcess::Finish()
{
    ProcessResult result;
    bool ended = false;
    std::size_t read = 0;
    while (!ended) {
        // No pause while the child is writing.
        const bool writing = result.out.size() + result.err.size() > read;
        read = result.out.size() + result.err.size();
        ended = ::WaitForSingleObject(process_, writing ? 0 : 10) != WAIT_TIMEOUT;
        ReadWaiting(out_, result.out);
        ReadWaiting(err_, result.err);
    }
    DWORD status = 0;
    ::GetExitCodeProcess(process_, &status);
    result.status = static_cast<int>(status);
    for (HANDLE handle : {process_, out_, err_})
        ::CloseHandle(handle);
    process_ = out_ = err_ = nullptr;
    return result;
}

} // namespace orbanex::test
