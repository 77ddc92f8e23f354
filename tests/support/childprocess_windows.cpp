#include "childprocess.h"
#include "fileio/widepath_windows.h"

#include <stdexcept>
#include <thread>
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

std::string ReadAll(HANDLE pipe)
{
    std::string bytes;
    char chunk[4096];
    DWORD got = 0;
    while (::ReadFile(pipe, chunk, sizeof chunk, &got, nullptr) && got > 0)
        bytes.append(chunk, got);
    return bytes;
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

ProcessResult ChildProcess::Finish()
{
    ProcessResult result;
    std::thread errors([this, &result] { result.err = ReadAll(err_); });
    result.out = ReadAll(out_);
    errors.join();
    ::WaitForSingleObject(process_, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(process_, &status);
    result.status = static_cast<int>(status);
    for (HANDLE handle : {process_, out_, err_})
        ::CloseHandle(handle);
    process_ = out_ = err_ = nullptr;
    return result;
}

} // namespace orbanex::test
