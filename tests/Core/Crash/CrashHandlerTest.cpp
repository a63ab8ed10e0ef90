#include "Core/Crash/CrashHandler.h"
#include "TestSupport.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Each crash runs in a child process that installs the handlers the way the program's
// start-up does; the parent checks how the child ended and what its crash log holds.

namespace
{
volatile int g_sink = 0;
volatile int g_depthLimit = 1 << 30;
void* volatile g_keep = nullptr;

__attribute__((noinline)) void CrashByNullWrite()
{
    volatile int* volatile target = nullptr;
    *target = 42;
    g_sink = 1;
}

__attribute__((noinline)) void CrashByDivision()
{
    volatile int zero = 0;
    g_sink = 10 / zero;
    g_sink = 2;
}

__attribute__((noinline)) void CrashByAbort()
{
    std::abort();
}

__attribute__((noinline)) void CrashByTrap()
{
    __builtin_trap();
}

__attribute__((noinline)) void CrashByTerminate()
{
    std::terminate();
}

__attribute__((noinline)) void CrashByAllocationFailure()
{
    // More than any allocator of the program serves: the request fails and the
    // allocation-failure handler runs.
    volatile size_t size = size_t(1) << 40;
    g_keep = ::operator new(size);
    g_sink = 3;
}

__attribute__((noinline)) int Recurse(int depth)
{
    volatile char block[1024];
    block[0] = static_cast<char>(depth);
    if (depth > g_depthLimit)
        return 0;
    return Recurse(depth + 1) + block[0];
}

__attribute__((noinline)) void CrashByStackOverflow()
{
    g_sink = Recurse(0);
}

// SIGTERM and SIGINT only ask for a quit: the handler returns, and these functions go on
// and the child exits normally.
__attribute__((noinline)) void TerminateBySignal()
{
    std::raise(SIGTERM);
    g_sink = 4;
}

__attribute__((noinline)) void InterruptBySignal()
{
    std::raise(SIGINT);
    g_sink = 5;
}

__attribute__((noinline)) void RequestReportAndGoOn()
{
    CrashHandler::WriteCrashReport();
    g_sink = 6;
}

// The file name of this test program, as the report names the module of its frames.
std::string ProgramFileName()
{
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    std::string full(path, length > 0 ? static_cast<size_t>(length) : 0);
    return full.substr(full.rfind('/') + 1);
}

// Forks; the child creates and installs the crash handler, runs body and exits with 0 when
// body returns. Returns the child's wait status.
int RunInChild(void (*body)())
{
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid == 0)
    {
        struct rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        CrashHandler::Create();
        CrashHandler::GetInstance()->InstallHandlers();
        CrashHandler::GetInstance()->InstallMainThreadHandlers();
        body();
        _exit(0);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    return status;
}

struct CrashCase
{
    const char* name;
    void (*body)();
    int signal;          // the signal the child must die by
    const char* event;   // the report's event line
    const char* function; // a function of the call stack
};

const CrashCase kCrashCases[] = {
    {"null write", CrashByNullWrite, SIGSEGV, "Event: SIGSEGV (signal 11), code 1, address 0x0000000000000000",
     "CrashByNullWrite()"},
    {"division by zero", CrashByDivision, SIGFPE, "Event: SIGFPE (signal 8)", "CrashByDivision()"},
    {"abort", CrashByAbort, SIGABRT, "Event: SIGABRT (signal 6)", "CrashByAbort()"},
    {"illegal instruction", CrashByTrap, SIGILL, "Event: SIGILL (signal 4)", "CrashByTrap()"},
    {"terminate", CrashByTerminate, SIGABRT, "Event: terminate", "CrashByTerminate()"},
    {"allocation failure", CrashByAllocationFailure, SIGABRT, "Event: allocation failure",
     "CrashByAllocationFailure()"},
    {"stack overflow", CrashByStackOverflow, SIGSEGV, "Event: SIGSEGV (signal 11)", "Recurse(int)"},
};
} // namespace

using CrashHandlerTest = SingletonTest;

TEST_F(CrashHandlerTest, EachFatalEventWritesTheLogAndEndsByItsSignal)
{
    const std::string logPath = AppFolder() + "CrashLog.txt";
    for (const CrashCase& crash : kCrashCases)
    {
        SCOPED_TRACE(crash.name);
        std::remove(logPath.c_str());
        int status = RunInChild(crash.body);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended with status " << status;
        EXPECT_EQ(WTERMSIG(status), crash.signal);

        std::string log = TestSupport::ReadFileBytes(logPath);
        EXPECT_EQ(log.rfind("Crash report, version 1.0.7787.0\n", 0), 0u) << log;
        EXPECT_NE(log.find(crash.event), std::string::npos) << log;
        // The stack is readable: the test's own function is named, with its module.
        EXPECT_NE(log.find("(" + ProgramFileName() + "): (filename not available): (anonymous namespace)::" +
                           crash.function),
                  std::string::npos)
            << log;
        // The report ran to its end.
        EXPECT_NE(log.find("Modules:\n"), std::string::npos) << log;
    }
}

// Ctrl-C, a logout or a kill is a request to quit, not a crash: the process goes on (its
// shutdown is the program's own), and no crash log is written.
TEST_F(CrashHandlerTest, QuitSignalsWriteNoReportAndLeaveTheProgramRunning)
{
    const std::string logPath = AppFolder() + "CrashLog.txt";
    void (*const bodies[])() = {TerminateBySignal, InterruptBySignal};
    for (void (*body)() : bodies)
    {
        int status = RunInChild(body);
        ASSERT_TRUE(WIFEXITED(status)) << "the child ended with status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(TestSupport::ReadFileBytes(logPath), "");
    }
}

TEST_F(CrashHandlerTest, RequestedReportLeavesTheProgramRunning)
{
    int status = RunInChild(RequestReportAndGoOn);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string log = TestSupport::ReadFileBytes(AppFolder() + "CrashLog.txt");
    EXPECT_NE(log.find("Event: report requested\n"), std::string::npos) << log;
    EXPECT_NE(log.find("(anonymous namespace)::RequestReportAndGoOn()"), std::string::npos) << log;
}

TEST(ProductVersionTest, NormalisesEachPartAndReadsTheBuildNumber)
{
    struct Case
    {
        const wchar_t* resource;
        const wchar_t* version;
        int32_t build;
    };
    const Case cases[] = {
        {L"1.0.7787.0", L"1.0.7787.0", 7787},
        {L"01.002.0.30", L"1.2.0.30", 0},
        // A dot follows each of the first three parts, even the last one.
        {L"1.0.7787", L"1.0.7787.", 7787},
        {L"1.00.000.0", L"1.0.0.0", 0},
        {L"2.1.beta.4", L"2.1.beta.4", 0},
        {L"3.4", L"3.4.", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::string(c.resource, c.resource + wcslen(c.resource)));
        std::wstring version = NormaliseProductVersion(c.resource);
        EXPECT_EQ(version, c.version);
        EXPECT_EQ(BuildNumberFromVersion(version), c.build);
    }
    EXPECT_EQ(GetProductVersion(), L"1.0.7787.0");
    EXPECT_EQ(GetBuildNumber(), 7787);
}

using ProductVersionLogTest = AppDataTest;

TEST_F(ProductVersionLogTest, MissingVersionIsAllZerosWithALog)
{
    std::wstring version = NormaliseProductVersion(nullptr);
    EXPECT_EQ(version, L"0.0.0.0");
    EXPECT_EQ(BuildNumberFromVersion(version), 0);
    EXPECT_TRUE(ErrorLogHas("Can't obtain ProductVersion from resources")) << ReadErrorLog();
}
