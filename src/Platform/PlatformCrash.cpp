/*
 * Writes a crash report from inside a signal handler and then lets the process die by that signal.
 * PrepareCrashWriter does the work that needs the heap beforehand: it copies the texts and loads
 * the program's function symbols into a sorted table. The install functions route fault signals,
 * std::terminate and failed allocations to WriteReport, which fills static buffers, walks the
 * stack and names frames through FindFunction and FindModule. s_reporting admits one report at a
 * time. Call PrepareCrashWriter before the handlers can run, otherwise frames have no function
 * names and the report goes to standard error.
 */
#include "Platform/PlatformCrash.h"

#include "Platform/PlatformWindow.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <cxxabi.h>
#include <elf.h>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <limits.h>
#include <link.h>
#include <new>
#include <pthread.h>
#include <ucontext.h>
#include <unistd.h>
#include <vector>

namespace
{
// ---------------------------------------------------------------------------------------
// The program's function symbols, read from its own file at preparation time: the
// addresses (already moved by the load bias) sorted ascending, each with its readable name.

struct SymbolEntry
{
    uint64_t address;
    uint64_t size;
    uint32_t name; // offset into the name pool
};

// names holds the readable names one after another, each with its terminating zero. Entries refer
// to them by offset because the vector moves its storage while it grows.
struct SymbolTable
{
    std::vector<SymbolEntry> entries;
    std::vector<char> names;
};

// What the report reads. Everything is plain data: set before the handlers can need it,
// and cleared (entries first) before the table is freed.
char s_logPath[PATH_MAX + 1];
char s_versionText[128];
char s_programName[256];
SymbolTable* s_symbols = nullptr;
// Volatile so that the stores stay in the order written, as seen by a handler on the same thread.
// A non-null s_symbolEntries tells that the other two are set.
const SymbolEntry* volatile s_symbolEntries = nullptr;
volatile size_t s_symbolCount = 0;
const char* volatile s_symbolNames = nullptr;

char* s_altStack = nullptr;
const uint32_t AltStackSize = 128 * 1024;

// Set by the first report; a fault inside a report goes straight to the default action.
std::atomic_flag s_reporting = ATOMIC_FLAG_INIT;

const int MaxFrames = 128;
// Static rather than local: after a stack overflow there is little stack to spend.
void* s_frames[MaxFrames];

// ---------------------------------------------------------------------------------------
// Output without allocation: a fixed buffer drained with write().

class ReportWriter
{
public:
    void Begin(int fd)
    {
        m_fd = fd;
        m_length = 0;
    }

    void Text(const char* text)
    {
        if (!text)
            return;
        while (*text)
            Char(*text++);
    }

    void Char(char c)
    {
        // Writes out only when the buffer is full, so a caller must end with Flush.
        if (m_length == sizeof(m_buffer))
            Flush();
        m_buffer[m_length++] = c;
    }

    // Fixed width of 16 digits, so that addresses line up: 0x1f comes out as 0x000000000000001f.
    void Hex(uint64_t value)
    {
        static const char digits[] = "0123456789abcdef";
        Text("0x");
        for (int shift = 60; shift >= 0; shift -= 4)
            Char(digits[(value >> shift) & 0xF]);
    }

    void Decimal(long long value)
    {
        char text[24];
        int length = 0;
        // Negated as unsigned, because the smallest long long has no positive counterpart; -5
        // becomes 5 by wrapping round.
        unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                                 : static_cast<unsigned long long>(value);
        do
        {
            text[length++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude);
        if (value < 0)
            Char('-');
        // The digits were found last one first (139 is stored as 931), so they go out backwards.
        while (length)
            Char(text[--length]);
    }

    // Goes on after partial writes and interruptions. On another error the rest is dropped, so
    // that a full disk cannot hold the report up.
    void Flush()
    {
        size_t done = 0;
        while (done < m_length)
        {
            ssize_t n = ::write(m_fd, m_buffer + done, m_length - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        m_length = 0;
    }

    int Fd() const { return m_fd; }

private:
    int m_fd = 2;
    size_t m_length = 0;
    char m_buffer[2048];
};

ReportWriter s_writer;

// ---------------------------------------------------------------------------------------
// The mapped, executable modules, read from /proc/self/maps during a report.

struct ModuleRange
{
    uint64_t start;
    uint64_t end;
    uint64_t offset;
    uint32_t name; // offset into s_modulePathPool
};

const int MaxModules = 512;
ModuleRange s_modules[MaxModules];
int s_moduleCount = 0;
char s_modulePathPool[64 * 1024];
size_t s_modulePathUsed = 0;
char s_mapsChunk[4096];
char s_mapsLine[PATH_MAX + 256];

// Leaves p at the first character that is not a hex digit, which is how AddMapsLine finds the "-";
// no digits at all give 0.
uint64_t ParseHex(const char*& p)
{
    uint64_t value = 0;
    for (;; ++p)
    {
        char c = *p;
        if (c >= '0' && c <= '9')
            value = value * 16 + static_cast<uint64_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value = value * 16 + static_cast<uint64_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            value = value * 16 + static_cast<uint64_t>(c - 'A' + 10);
        else
            return value;
    }
}

void SkipField(const char*& p)
{
    while (*p && *p != ' ')
        ++p;
    while (*p == ' ')
        ++p;
}

// One line: "start-end perms offset dev inode   path".
void AddMapsLine(const char* line)
{
    // For "00400000-00452000 r-xp 00002000 08:02 1735 /usr/bin/app" the steps below give start
    // 0x400000, end 0x452000, offset 0x2000 and the path.
    const char* p = line;
    uint64_t start = ParseHex(p);
    if (*p != '-')
        return;
    ++p;
    uint64_t end = ParseHex(p);
    while (*p == ' ')
        ++p;
    // The third letter of "r-xp" is the execute right; the two tests before it keep a short line
    // from being read past its end.
    bool executable = p[0] && p[1] && p[2] == 'x';
    SkipField(p); // perms
    uint64_t offset = ParseHex(p);
    while (*p == ' ')
        ++p;
    SkipField(p); // device
    SkipField(p); // inode
    // Keeps only executable mappings of files: anonymous memory has no path, and names such as
    // [vdso] do not start with a slash.
    if (!executable || *p != '/' || s_moduleCount >= MaxModules)
        return;
    size_t length = std::strlen(p);
    if (s_modulePathUsed + length + 1 > sizeof(s_modulePathPool))
        return;
    std::memcpy(s_modulePathPool + s_modulePathUsed, p, length + 1);
    ModuleRange& module = s_modules[s_moduleCount++];
    module.start = start;
    module.end = end;
    module.offset = offset;
    module.name = static_cast<uint32_t>(s_modulePathUsed);
    s_modulePathUsed += length + 1;
}

// Resets the list first, so each report sees the modules loaded at that time. If the maps cannot
// be opened the list stays empty and FindModule finds nothing.
void ReadModules()
{
    s_moduleCount = 0;
    s_modulePathUsed = 0;
    int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    // Lives outside the read loop because a line may be split between two chunks.
    size_t lineLength = 0;
    for (;;)
    {
        ssize_t n = ::read(fd, s_mapsChunk, sizeof(s_mapsChunk));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n; ++i)
        {
            char c = s_mapsChunk[i];
            if (c == '\n')
            {
                s_mapsLine[lineLength] = 0;
                AddMapsLine(s_mapsLine);
                lineLength = 0;
            }
            else if (lineLength + 1 < sizeof(s_mapsLine))
            {
                s_mapsLine[lineLength++] = c;
            }
        }
    }
    ::close(fd);
}

const ModuleRange* FindModule(uint64_t address)
{
    for (int i = 0; i < s_moduleCount; ++i)
    {
        if (address >= s_modules[i].start && address < s_modules[i].end)
            return &s_modules[i];
    }
    return nullptr;
}

const char* BaseName(const char* path)
{
    const char* name = path;
    for (const char* p = path; *p; ++p)
    {
        if (*p == '/')
            name = p + 1;
    }
    return name;
}

// The program's function that holds address, or null.
const char* FindFunction(uint64_t address)
{
    const SymbolEntry* entries = s_symbolEntries;
    size_t count = s_symbolCount;
    const char* names = s_symbolNames;
    if (!entries || !names || count == 0)
        return nullptr;
    // The last entry at or below the address.
    size_t low = 0, high = count;
    // Bisection for the first entry above the address: low ends as its index, so low - 1 is the
    // one wanted, and low == 0 means the address lies before every function.
    while (low < high)
    {
        size_t middle = low + (high - low) / 2;
        if (entries[middle].address <= address)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == 0)
        return nullptr;
    const SymbolEntry& entry = entries[low - 1];
    // A symbol without a size reaches to the next one, and the last one then covers a single byte.
    // With functions at 0x1000 (size 0x20) and 0x1040, address 0x1010 is in the first, while
    // 0x1030 falls in the gap and gets no name.
    uint64_t end = entry.size ? entry.address + entry.size : (low < count ? entries[low].address : entry.address + 1);
    if (address >= end)
        return nullptr;
    return names + entry.name;
}

const char* SignalName(int signal)
{
    switch (signal)
    {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

// ---------------------------------------------------------------------------------------
// The report. Runs inside signal handlers: no allocation, no stdio, no locks.

// The instruction the signal interrupted, or 0.
uint64_t InterruptedAddress(const void* context)
{
    // Reports made outside a signal pass null. The 0 then matches no frame, because WriteReport
    // skips null frames.
    if (!context)
        return 0;
    const ucontext_t* state = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return static_cast<uint64_t>(state->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return static_cast<uint64_t>(state->uc_mcontext.pc);
#else
    (void)state;
    return 0;
#endif
}

// A signal of 0 means a report without one, described by eventText; otherwise info and context are
// those of the handler. The order of steps counts: the modules are read before the frames that
// look them up, and the log is synced only after everything is flushed.
void WriteReport(const char* eventText, int signal, const siginfo_t* info, const void* context)
{
    int fd = -1;
    if (s_logPath[0])
    {
        do
            fd = ::open(s_logPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        while (fd < 0 && errno == EINTR);
    }
    bool toLog = fd >= 0;
    ReportWriter& out = s_writer;
    out.Begin(toLog ? fd : 2);

    out.Text("Crash report");
    if (s_versionText[0])
    {
        out.Text(", version ");
        out.Text(s_versionText);
    }
    out.Char('\n');
    out.Text("Event: ");
    if (signal)
    {
        out.Text(SignalName(signal));
        out.Text(" (signal ");
        out.Decimal(signal);
        out.Char(')');
        if (info)
        {
            out.Text(", code ");
            out.Decimal(info->si_code);
            // For these signals si_addr holds the faulting address; for SIGABRT the field has no
            // such meaning.
            if (signal == SIGSEGV || signal == SIGBUS || signal == SIGILL || signal == SIGFPE)
            {
                out.Text(", address ");
                out.Hex(reinterpret_cast<uint64_t>(info->si_addr));
            }
        }
    }
    else
    {
        out.Text(eventText ? eventText : "unknown");
    }
    out.Char('\n');

    ReadModules();

    int frameCount = ::backtrace(s_frames, MaxFrames);
    const uint64_t interrupted = InterruptedAddress(context);
    out.Text("Call stack:\n");
    for (int i = 0; i < frameCount; ++i)
    {
        uint64_t address = reinterpret_cast<uint64_t>(s_frames[i]);
        if (address == 0)
            continue;
        // A return address points after its call: look up the call itself. The
        // interrupted instruction is where it is (it may be a function's first).
        const char* function = FindFunction(address == interrupted ? address : address - 1);
        const ModuleRange* module = FindModule(address);
        out.Hex(address);
        out.Text(" (");
        if (module)
            out.Text(BaseName(s_modulePathPool + module->name));
        else if (function && s_programName[0])
            out.Text(s_programName);
        else
            out.Text("(module-name not available)");
        out.Text("): (filename not available): ");
        out.Text(function ? function : "(function-name not available)");
        out.Char('\n');
    }

    // The runtime's own view of the same frames names the exported functions of the
    // shared libraries too (the C library's abort and raise, for instance).
    out.Text("Exported symbols:\n");
    // backtrace_symbols_fd writes straight to the descriptor, so the buffered text must go out
    // first to keep the order.
    out.Flush();
    ::backtrace_symbols_fd(s_frames, frameCount, out.Fd());

    out.Text("Modules:\n");
    for (int i = 0; i < s_moduleCount; ++i)
    {
        const ModuleRange& module = s_modules[i];
        out.Hex(module.start);
        out.Char('-');
        out.Hex(module.end);
        out.Text(" offset ");
        out.Hex(module.offset);
        out.Char(' ');
        out.Text(s_modulePathPool + module.name);
        out.Char('\n');
    }
    out.Flush();

    if (toLog)
    {
        ::fsync(fd);
        ::close(fd);
        // One line on the standard error stream tells where the report went.
        out.Begin(2);
        out.Text("Crash report written to ");
        out.Text(s_logPath);
        out.Char('\n');
        out.Flush();
    }
}

// Ends the process by the signal's default action.
[[noreturn]] void DieBySignal(int signal)
{
    // The default action is set before the unblocking: a pending signal would otherwise enter
    // OnSignal again. Dying by the signal lets the parent process see the true cause; the fallback
    // exit uses the shell's form, 139 for SIGSEGV (11).
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    // A signal is blocked while its own handler runs, so raise would only leave it pending.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    // Only reached if the signal was somehow ignored.
    ::_exit(128 + signal);
}

void OnSignal(int signal, siginfo_t* info, void* context)
{
    // The flag is not cleared on this path: a fault of another kind inside WriteReport comes back
    // here, skips the report and dies.
    if (!s_reporting.test_and_set())
        WriteReport(nullptr, signal, info, context);
    // Returning would run the faulting instruction again: the process ends here by its
    // signal.
    DieBySignal(signal);
}

// Ctrl-C, a logout or a kill: the program is asked to quit and shuts down in its own
// order once the message pump sees the request. Nothing else is safe to do here.
void OnQuitSignal(int)
{
    Platform::RequestQuit();
}

// For failures that come without a signal. DieBySignal puts back the default action first, so the
// SIGABRT it raises does not make a second report.
[[noreturn]] void ReportAndAbort(const char* eventText)
{
    if (!s_reporting.test_and_set())
        WriteReport(eventText, 0, nullptr, nullptr);
    DieBySignal(SIGABRT);
}

void OnTerminate()
{
    ReportAndAbort("terminate");
}

void OnAllocationFailure()
{
    // Returning would make operator new retry the same request forever.
    ReportAndAbort("allocation failure");
}

void InstallSignal(int signal)
{
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_sigaction = OnSignal;
    // SA_SIGINFO passes the handler its info and context. SA_ONSTACK moves it to the thread's
    // alternate stack where one is set, which is what lets a stack overflow be reported.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

void InstallQuitSignal(int signal)
{
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = OnQuitSignal;
    // The program goes on after the handler: interrupted calls carry on where they can.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

// ---------------------------------------------------------------------------------------
// Reading the program's symbols.

bool ReadAt(int fd, uint64_t offset, void* buffer, size_t size)
{
    unsigned char* target = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    while (done < size)
    {
        ssize_t n = ::pread(fd, target + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

int FindProgramBias(struct dl_phdr_info* info, size_t, void* data)
{
    // The first object reported is the program itself.
    *static_cast<uint64_t*>(data) = static_cast<uint64_t>(info->dlpi_addr);
    return 1;
}

// Appends one name with its terminator. "_ZN3Foo3BarEv" becomes "Foo::Bar()"; a C name, or one
// that cannot be demangled, is kept as it is.
void AppendName(std::vector<char>& names, const char* mangled)
{
    const char* readable = mangled;
    char* demangled = nullptr;
    if (mangled[0] == '_' && mangled[1] == 'Z')
    {
        int status = 0;
        demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
        if (status == 0 && demangled)
            readable = demangled;
    }
    names.insert(names.end(), readable, readable + std::strlen(readable) + 1);
    // The demangler's result comes from the C library's heap and goes back there.
    std::free(demangled);
}

// Fills table from the program's own ELF file: header, section headers, then symbols with their
// strings. False when a read fails, the format is not the 64-bit one expected or no function is
// left; the caller then frees the table.
bool LoadProgramSymbols(SymbolTable& table)
{
    int fd = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = false;
    Elf64_Ehdr header;
    if (ReadAt(fd, 0, &header, sizeof(header)) && std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
        header.e_ident[EI_CLASS] == ELFCLASS64 && header.e_shentsize == sizeof(Elf64_Shdr) && header.e_shnum > 0)
    {
        std::vector<Elf64_Shdr> sections(header.e_shnum);
        if (ReadAt(fd, header.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr)))
        {
            // The full symbol table when the program has one, else the exported symbols.
            const Elf64_Shdr* symbols = nullptr;
            for (const Elf64_Shdr& section : sections)
                if (section.sh_type == SHT_SYMTAB)
                    symbols = &section;
            if (!symbols)
                for (const Elf64_Shdr& section : sections)
                    if (section.sh_type == SHT_DYNSYM)
                        symbols = &section;
            if (symbols && symbols->sh_link < sections.size() && symbols->sh_entsize == sizeof(Elf64_Sym))
            {
                const Elf64_Shdr& strings = sections[symbols->sh_link];
                std::vector<Elf64_Sym> symbolData(symbols->sh_size / sizeof(Elf64_Sym));
                // One zero more than the section holds, so that even its last name is terminated.
                std::vector<char> stringData(strings.sh_size + 1, 0);
                if (ReadAt(fd, symbols->sh_offset, symbolData.data(), symbolData.size() * sizeof(Elf64_Sym)) &&
                    ReadAt(fd, strings.sh_offset, stringData.data(), strings.sh_size))
                {
                    uint64_t bias = 0;
                    // A position-independent program is loaded at an address chosen at start, and
                    // its symbol values are relative to it: 0x1139 with a bias of 0x555555554000
                    // gives 0x555555555139. Other programs hold final addresses, so their bias
                    // stays 0.
                    if (header.e_type == ET_DYN)
                        ::dl_iterate_phdr(FindProgramBias, &bias);
                    for (const Elf64_Sym& symbol : symbolData)
                    {
                        int type = ELF64_ST_TYPE(symbol.st_info);
                        // Keeps functions defined in this program; undefined ones are imports
                        // without an address here, and a name offset past the strings could not be
                        // read.
                        if ((type != STT_FUNC && type != STT_GNU_IFUNC) || symbol.st_shndx == SHN_UNDEF ||
                            symbol.st_value == 0 || symbol.st_name >= strings.sh_size)
                            continue;
                        SymbolEntry entry;
                        entry.address = symbol.st_value + bias;
                        entry.size = symbol.st_size;
                        entry.name = static_cast<uint32_t>(table.names.size());
                        AppendName(table.names, stringData.data() + symbol.st_name);
                        table.entries.push_back(entry);
                    }
                    // FindFunction bisects by address, and std::unique drops only neighbours, so
                    // both need this order.
                    std::sort(table.entries.begin(), table.entries.end(),
                              [](const SymbolEntry& a, const SymbolEntry& b) { return a.address < b.address; });
                    // Aliases share an address; keep one name for it.
                    table.entries.erase(std::unique(table.entries.begin(), table.entries.end(),
                                                    [](const SymbolEntry& a, const SymbolEntry& b) {
                                                        return a.address == b.address;
                                                    }),
                                        table.entries.end());
                    ok = !table.entries.empty();
                }
            }
        }
    }
    ::close(fd);
    return ok;
}

// Cuts text that does not fit, to 127 bytes for s_versionText, and terminates it; capacity must be
// at least 1.
void CopyText(char* target, size_t capacity, const std::string& text)
{
    size_t length = std::min(text.size(), capacity - 1);
    std::memcpy(target, text.data(), length);
    target[length] = 0;
}
} // namespace

namespace Platform
{
void PrepareCrashWriter(const std::string& logPath, const std::string& versionText)
{
    CopyText(s_logPath, sizeof(s_logPath), logPath);
    CopyText(s_versionText, sizeof(s_versionText), versionText);

    char exe[PATH_MAX + 1];
    ssize_t n = ::readlink("/proc/self/exe", exe, PATH_MAX);
    exe[n > 0 ? n : 0] = 0;
    CopyText(s_programName, sizeof(s_programName), BaseName(exe));

    ReleaseCrashWriter();
    SymbolTable* table = new (std::nothrow) SymbolTable();
    if (table && LoadProgramSymbols(*table))
    {
        s_symbols = table;
        s_symbolNames = table->names.data();
        s_symbolCount = table->entries.size();
        // Set last, as FindFunction takes it as the sign that names and count are ready.
        s_symbolEntries = table->entries.data();
    }
    else
    {
        delete table;
    }

    // The first walk loads the unwinder; do it now rather than inside a report.
    void* frames[4];
    ::backtrace(frames, 4);
}

void ReleaseCrashWriter()
{
    s_symbolEntries = nullptr;
    s_symbolCount = 0;
    s_symbolNames = nullptr;
    // Keeps the compiler from moving the delete ahead of the clearing, which would let a handler
    // on this thread read a freed table.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    delete s_symbols;
    s_symbols = nullptr;
}

void InstallProcessCrashHandlers()
{
    static const int faultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
    for (int signal : faultSignals)
        InstallSignal(signal);
    static const int quitSignals[] = {SIGINT, SIGTERM};
    for (int signal : quitSignals)
        InstallQuitSignal(signal);
    std::set_new_handler(OnAllocationFailure);
}

void InstallThreadCrashHandlers()
{
    std::set_terminate(OnTerminate);
    static const int signals[] = {SIGILL, SIGFPE, SIGSEGV};
    for (int signal : signals)
        InstallSignal(signal);

    if (!s_altStack)
    {
        s_altStack = new (std::nothrow) char[AltStackSize];
        if (s_altStack)
        {
            // The signal stack belongs to the calling thread. It is needed because a stack
            // overflow leaves no room for a handler on the normal one.
            stack_t stack;
            std::memset(&stack, 0, sizeof(stack));
            stack.ss_sp = s_altStack;
            stack.ss_size = AltStackSize;
            if (::sigaltstack(&stack, nullptr) != 0)
            {
                delete[] s_altStack;
                s_altStack = nullptr;
            }
        }
    }
}

// Must run on the thread that installed the stack, since sigaltstack changes only its caller's.
void RemoveThreadCrashStack()
{
    if (!s_altStack)
        return;
    stack_t stack;
    std::memset(&stack, 0, sizeof(stack));
    // Disabled before it is freed; otherwise a later signal would run its handler in freed memory.
    stack.ss_flags = SS_DISABLE;
    ::sigaltstack(&stack, nullptr);
    delete[] s_altStack;
    s_altStack = nullptr;
}

// Reports and lets the program go on. Returns without writing when a report is already under way.
// Clearing the flag lets a later crash be reported, which then truncates the same log.
void WriteCrashReportHere(const char* eventText)
{
    if (s_reporting.test_and_set())
        return;
    WriteReport(eventText, 0, nullptr, nullptr);
    s_reporting.clear();
}
} // namespace Platform
