// SPDX-License-Identifier: GPL-3.0-or-later

// The installed program, run as a user runs it: `cmake --install` into a fresh prefix, then
// the binary from there on a file, in the C locale and in a German one.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

namespace fs = std::filesystem;

// Installs the program once into a temporary prefix and drives the installed binary through the
// shell, comparing exit status, output and messages with what a user should see. The suite setup
// stores the prefix and the install status in static members that the tests share, and the setup
// of each test stops it if the install failed, then writes a fresh input file. Tests go through
// run, which captures both streams, or through shell, where the command chooses its own
// redirections and only standard error is kept. Both overwrite the same capture files, so their
// contents are read back before the call returns.
std::string contentsOf(const fs::path &path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string quoted(const std::string &text)
{
    // Inside single quotes the shell expands nothing, but a single quote cannot be escaped there.
    // Each one therefore closes the quotes, adds an escaped quote and reopens them: it's becomes
    // 'it'\''s'.
    std::string result = "'";
    for (char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class InstalledProgram : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        prefix = fs::temp_directory_path() / ("n-eck-werte-install-" + std::to_string(getpid()));
        // Process ids are reused, so a directory left by an earlier run could bear the same name
        // and hide a file that is no longer installed.
        fs::remove_all(prefix);
        // The log lies beside the prefix, not in it: the shell opens it before cmake runs, when
        // the prefix does not exist yet.
        const std::string install = quoted(NECK_CMAKE_COMMAND) + " --install " +
                                    quoted(NECK_BUILD_DIR) + " --prefix " + quoted(prefix) +
                                    " --component n-eck-werte > " +
                                    quoted(prefix.string() + ".log") + " 2>&1";
        installStatus = std::system(install.c_str());
    }
    static void TearDownTestSuite()
    {
        fs::remove_all(prefix);
        fs::remove(prefix.string() + ".log");
    }
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, and the log tells why the install
        // failed. The initial status of -1 fails this check too.
        ASSERT_EQ(installStatus, 0) << contentsOf(prefix.string() + ".log");
        input = prefix / "l_section.txt";
        std::ofstream(input) << "# an L-section from a spreadsheet\n"
                                "0;0\n8;0\n8;1\n1;1\n1;10\n0;10\n0;0\n";
    }

    // Runs the installed program with `arguments` under the locale `locale`.
    Outcome run(const std::string &arguments, const std::string &locale = "C") const
    {
        const fs::path out = prefix / "out.txt";
        const fs::path err = prefix / "err.txt";
        // LC_ALL overrides the other locale variables, so the caller's environment cannot change
        // the result. The arguments go in unquoted, since they may be several words; callers quote
        // paths themselves.
        const std::string command = "env LOCPATH=" + quoted(NECK_LOCALE_DIR) + " LC_ALL=" + locale +
                                    ' ' + quoted(binary().string()) + ' ' + arguments + " > " +
                                    quoted(out) + " 2> " + quoted(err);
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not an exit code; -1 stands for a shell that did not
        // exit normally.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, contentsOf(out), contentsOf(err)};
    }
    // Runs a shell command in which $WERTE is the installed program; standard error is caught.
    Outcome shell(const std::string &command) const
    {
        const fs::path err = prefix / "err.txt";
        // The parentheses put the whole command, pipelines included, under one redirection of
        // standard error. The line is quoted once more for the outer shell, so $WERTE is expanded
        // only by the inner one, where it is set.
        const std::string line =
            "WERTE=" + quoted(binary().string()) + "; (" + command + ") 2> " + quoted(err.string());
        const int status = std::system(("sh -c " + quoted(line)).c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, "", contentsOf(err)};
    }
    static fs::path binary() { return prefix / NECK_INSTALL_BINDIR / "n-eck-werte"; }

    static inline fs::path prefix;
    static inline int installStatus = -1;
    fs::path input;
};

TEST_F(InstalledProgram, InstallsTheProgramAndItsManualPage)
{
    EXPECT_TRUE(fs::exists(binary()));
    // Compressed, as Debian keeps manual pages.
    const fs::path page = prefix / NECK_INSTALL_MANDIR / "man1" / "n-eck-werte.1.gz";
    const fs::path manual = prefix / "manual.txt";
    ASSERT_EQ(std::system(("gzip -dc " + quoted(page) + " > " + quoted(manual)).c_str()), 0);
    // rfind with position 0 can match only at the start, so this tests a prefix without searching
    // the whole text.
    EXPECT_EQ(contentsOf(manual).rfind(".TH N-ECK-WERTE 1", 0), 0u);
}

TEST_F(InstalledProgram, ReportsAFileWithThePointInTheCLocale)
{
    const Outcome r = run(quoted(input.string()));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "n-eck-werte: " + input.string() +
                         ":8: note: the last corner repeats the first and is left out\n");
    EXPECT_EQ(r.out.rfind("6 corners, counter-clockwise\n", 0), 0u) << r.out;
    // A = 8 + 9, ys = (8 * 4 + 9 * 0.5) / 17
    EXPECT_NE(r.out.find("A         =  17 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ys        =   2.1470588235294117 "), std::string::npos) << r.out;
}

TEST_F(InstalledProgram, ReadsTheDecimalSeparatorFromTheLocale)
{
    const Outcome text = run(quoted(input.string()), "de_DE.UTF-8");
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("ys        =   2,1470588235294117 "), std::string::npos) << text.out;
    // The machine-readable forms keep their point in every locale.
    const Outcome json = run("--format json " + quoted(input.string()), "de_DE.UTF-8");
    EXPECT_NE(json.out.find("\"ys\": 2.1470588235294117,"), std::string::npos) << json.out;
}

TEST_F(InstalledProgram, FailsWithAMessageAndNoResult)
{
    const fs::path crossing = prefix / "bow_tie.txt";
    std::ofstream(crossing) << "0 0\n2 2\n2 0\n0 2\n";
    const Outcome r = run(quoted(crossing.string()));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(": the outline crosses itself: "), std::string::npos) << r.err;
}

TEST_F(InstalledProgram, FullDiskIsAWriteError)
{
    // The report and the help text are both tried, since each must notice that its output was not
    // written.
    for (const std::string &arguments : {quoted(input.string()), std::string("--help")}) {
        const Outcome r = shell("\"$WERTE\" " + arguments + " > /dev/full");
        EXPECT_EQ(r.status, 1) << arguments;
        // The input file also causes the note on the repeated corner, so the comparison starts at
        // the write error. If that is absent, substr throws and the test fails as well.
        EXPECT_EQ(r.err.substr(r.err.find("n-eck-werte: write")),
                  "n-eck-werte: write error: No space left on device\n")
            << arguments;
    }
}

TEST_F(InstalledProgram, EndlessInputEndsWithAnError)
{
    // The zeros contain no newline, so the first line would never end without the length limit.
    const Outcome zeros = shell("\"$WERTE\" < /dev/zero > /dev/null");
    EXPECT_EQ(zeros.status, 1);
    EXPECT_EQ(zeros.err, "n-eck-werte: <stdin>:1: the line is longer than 4096 bytes\n");
}

TEST_F(InstalledProgram, ReadErrorOnStandardInput)
{
    // The shell can open a directory for reading, and only the read itself fails; with <&- there
    // is no open descriptor at all.
    const Outcome directory = shell("\"$WERTE\" < / > /dev/null");
    EXPECT_EQ(directory.status, 1);
    EXPECT_EQ(directory.err, "n-eck-werte: read error on standard input: Is a directory\n");
    const Outcome closed = shell("\"$WERTE\" <&- > /dev/null");
    EXPECT_EQ(closed.status, 1);
    EXPECT_EQ(closed.err, "n-eck-werte: read error on standard input: Bad file descriptor\n");
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with a macro, Clang through __has_feature, hence two branches for
// one name.
#define NECK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NECK_ADDRESS_SANITIZER 1
#endif
#endif

TEST_F(InstalledProgram, RunningOutOfMemoryIsAnError)
{
#ifdef NECK_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#else
    // Four hundred megabytes of address space hold some eight million corners, not the
    // sixteen million that the endless input would bring.
    const Outcome r = shell("ulimit -v 400000; yes '0 0' | \"$WERTE\" > /dev/null");
    // A pipeline returns the status of its last command, so this is the program's own status,
    // whatever becomes of yes.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "n-eck-werte: out of memory\n");
#endif
}

TEST_F(InstalledProgram, HelpReadsLikeTheManualPage)
{
    const Outcome r = run("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("NAME\n    n-eck-werte - section properties of a polygon\n", 0), 0u);
}

} // namespace
