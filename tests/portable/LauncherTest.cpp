// velmorax-launcher end to end, on portable files the tests assemble: [launcher with its locator
// filled in][runtime archive][stand-in package]. The archive's "player" is a shell script that
// prints its arguments, the environment the launcher set and a file from the runtime folder.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>

#include "tests/portable/RawArchive.h"
#include "tests/support/TempDir.h"
#include "tools/portable/RuntimeArchive.h"

extern char** environ;

namespace velmorax::portable {
namespace {

namespace fs = std::filesystem;
using test::RawArchive;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

constexpr const char* kPlayerScript = R"sh(#!/bin/sh
for a in "$@"; do echo "arg=$a"; done
echo "LD_LIBRARY_PATH=$LD_LIBRARY_PATH"
echo "QT_PLUGIN_PATH=$QT_PLUGIN_PATH"
echo "QT_QPA_FONTDIR=$QT_QPA_FONTDIR"
echo "FONTCONFIG_FILE=$FONTCONFIG_FILE"
echo "GST_PLUGIN_SYSTEM_PATH_1_0=$GST_PLUGIN_SYSTEM_PATH_1_0"
echo "GST_PLUGIN_PATH_1_0=${GST_PLUGIN_PATH_1_0-unset}"
echo "GST_PLUGIN_SCANNER_1_0=${GST_PLUGIN_SCANNER_1_0-unset}"
echo "GST_REGISTRY_1_0=$GST_REGISTRY_1_0"
echo "data=$(cat "${0%/bin/*}/share/data.txt")"
)sh";

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<RuntimeFile> RuntimeFiles(bool withPlayer = true) {
  // The fixed seed makes the 2,000,000 noise bytes the same on every call. A later test can then
  // compare the unpacked file with a fresh RuntimeFiles().
  std::mt19937 random(11);
  std::vector<std::uint8_t> noise(2'000'000);
  for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>(random());
  // Fields are path, mode, a link flag and bytes. A link entry's bytes are its target, as the
  // unpack test reads back with read_symlink. The 04755 mode lets a test check that set-user-ID is
  // dropped.
  std::vector<RuntimeFile> files{
      {"lib/libfake.so.1.0", 0644, false, Bytes("not really a library")},
      {"lib/libfake.so.1", 0777, true, Bytes("libfake.so.1.0")},
      {"plugins/platforms/libqfake.so", 0644, false, Bytes("plugin")},
      {"fonts/fonts.conf", 0644, false, Bytes("<fontconfig/>")},
      {"libexec/gst-plugin-scanner", 04755, false, Bytes("#!/bin/sh\n")},
      {"share/data.txt", 0640, false, Bytes("runtime data")},
      {"share/empty", 0600, false, {}},
      {"share/noise.bin", 0644, false, noise},
  };
  // The player goes first. Leaving it out produces an archive that unpacks but has nothing to
  // start.
  if (withPlayer) files.insert(files.begin(), {"bin/velmorax-player", 0755, false, Bytes(kPlayerScript)});
  return files;
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  const std::string text = ReadFile(path);
  return {text.begin(), text.end()};
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  WriteFile(path, std::string(bytes.begin(), bytes.end()));
  // Permissions become 0750, so the assembled file can be started by its owner.
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

// Names in a folder, sorted; empty when it does not exist.
std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

struct Finished {
  // Stays -1 when the process did not exit normally, for example when it was killed by a signal.
  int status = -1;
  std::string out;
  std::string err;
};

class PortableLauncher : public ::testing::Test {
 protected:
  // Each test gets a fresh TempDir, archive, hash and assembled file. env_ is the child's whole
  // environment. GST_PLUGIN_PATH_1_0 is set so PlayerOutput's "unset" proves the launcher removed
  // it.
  void SetUp() override {
    fs::create_directories(Tmp());
    fs::create_directories(Home());
    archive_ = WriteRuntimeArchive(RuntimeFiles(), 1);
    hash_ = ArchiveHash(archive_);
    file_ = Assemble("show.vmx", archive_, hash_);
    env_ = {{"PATH", "/usr/bin:/bin"},
            {"HOME", Home()},
            {"TMPDIR", Tmp()},
            {"VELMORAX_RUNTIME_CACHE", Cache()},
            {"GST_PLUGIN_PATH_1_0", "/somewhere/else"}};
  }

  std::string Cache() const { return dir_.File("cache"); }
  std::string Tmp() const { return dir_.File("tmp"); }
  std::string Home() const { return dir_.File("home"); }
  // Runtime folders are named by archive hash, so different archives never share one.
  std::string Folder(const std::string& root) const { return root + "/runtime-" + hash_; }

  // [launcher][archive][stand-in package], the locator pointing at the archive unless `patch` is off.
  std::string Assemble(const std::string& name, const std::vector<std::uint8_t>& archive, const std::string& hash,
                       bool patch = true) {
    // The archive starts right after the launcher's own bytes. The launcher's size is therefore
    // the offset written into the locator, together with the archive size and hash. Unpatched
    // files keep the locator as built.
    std::vector<std::uint8_t> bytes = ReadBytes(VELMORAX_LAUNCHER_BINARY);
    std::string error;
    if (patch) {
      EXPECT_TRUE(PatchLocator(bytes, bytes.size(), archive.size(), hash, error)) << error;
    }
    bytes.insert(bytes.end(), archive.begin(), archive.end());
    const std::string package = "stand-in package with its trailer";
    bytes.insert(bytes.end(), package.begin(), package.end());
    return Save(name, bytes);
  }

  std::string Save(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    WriteBytes(dir_.File(name), bytes);
    return dir_.File(name);
  }

  // Starts `program` with exactly the settings in env_; output goes to files named after `tag`.
  pid_t Start(const std::string& program, const std::vector<std::string>& args, const std::string& tag) {
    // The strings live in settings and argv while the call runs, because envp and argp point into
    // their buffers. Both pointer arrays end with nullptr as posix_spawn requires.
    std::vector<std::string> settings;
    for (const auto& [name, value] : env_) settings.push_back(name + "=" + value);
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> envp;
    std::vector<char*> argp;
    for (std::string& setting : settings) envp.push_back(setting.data());
    for (std::string& arg : argv) argp.push_back(arg.data());
    envp.push_back(nullptr);
    argp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to files rather than pipes, so several children can run at once without the
    // parent reading while they write.
    posix_spawn_file_actions_addopen(&actions, 1, dir_.File(tag + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, dir_.File(tag + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so program must be a path. The child gets envp instead of
    // the test's own environment.
    EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argp.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }

  Finished Wait(pid_t pid, const std::string& tag) {
    int status = 0;
    Finished run;
    // The output files are read only after the child has been reaped, so they hold everything it
    // wrote.
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = ReadFile(dir_.File(tag + ".out"));
    run.err = ReadFile(dir_.File(tag + ".err"));
    return run;
  }

  Finished Launch(const std::string& program, const std::vector<std::string>& args = {}) {
    // All single launches share the tag "run", so each one overwrites the previous output files.
    return Wait(Start(program, args, "run"), "run");
  }

  // What the script prints when the launcher ran it from `folder` with `args`.
  static std::string PlayerOutput(const std::string& folder, const std::vector<std::string>& args) {
    std::string out;
    for (const std::string& arg : args) out += "arg=" + arg + "\n";
    return out + "LD_LIBRARY_PATH=" + folder + "/lib\nQT_PLUGIN_PATH=" + folder + "/plugins\nQT_QPA_FONTDIR=" + folder +
           "/fonts\nFONTCONFIG_FILE=" + folder + "/fonts/fonts.conf\nGST_PLUGIN_SYSTEM_PATH_1_0=" + folder +
           "/gstreamer-1.0\nGST_PLUGIN_PATH_1_0=unset\nGST_PLUGIN_SCANNER_1_0=" + folder +
           "/libexec/gst-plugin-scanner\nGST_REGISTRY_1_0=" + folder + "/gstreamer-registry.bin\ndata=runtime data\n";
  }

  TempDir dir_;
  std::vector<std::uint8_t> archive_;
  std::string hash_;
  std::string file_;
  std::map<std::string, std::string> env_;
};

std::uint32_t Mode(const std::string& path) {
  // lstat reports the link itself for symlinks. Masking with 07777 keeps set-user-ID and the other
  // mode bits, so 04755 and 0755 stay distinct.
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

TEST_F(PortableLauncher, FirstStartUnpacksAndHandsThePlayerTheFilesRealPath) {
  fs::create_directories(dir_.File("elsewhere"));
  // The launcher is started through a symlink in another folder. The player must receive the
  // canonical path of the real file, not the link's path.
  fs::create_symlink(file_, dir_.File("elsewhere/shortcut"));
  const Finished run = Launch(dir_.File("elsewhere/shortcut"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, PlayerOutput(Folder(Cache()), {fs::canonical(file_)}));
  EXPECT_EQ(run.err, "");

  const std::string folder = Folder(Cache());
  EXPECT_EQ(Listing(Cache()), std::vector<std::string>{"runtime-" + hash_});
  EXPECT_EQ(ReadFile(folder + "/.velmorax-runtime"), hash_);
  EXPECT_EQ(Mode(folder + "/bin/velmorax-player"), 0755U);
  EXPECT_EQ(Mode(folder + "/share/data.txt"), 0640U);
  EXPECT_EQ(Mode(folder + "/share/empty"), 0600U);
  EXPECT_EQ(fs::file_size(folder + "/share/empty"), 0U);
  EXPECT_EQ(Mode(folder + "/libexec/gst-plugin-scanner"), 0755U);  // never set-user-ID
  EXPECT_TRUE(fs::is_symlink(folder + "/lib/libfake.so.1"));
  EXPECT_EQ(fs::read_symlink(folder + "/lib/libfake.so.1"), "libfake.so.1.0");
  EXPECT_EQ(ReadBytes(folder + "/share/noise.bin"), RuntimeFiles().back().bytes);
}

TEST_F(PortableLauncher, LaterStartsReuseTheFolderOnlyWhileItsStampMatches) {
  ASSERT_EQ(Launch(file_).status, 0);
  const std::string folder = Folder(Cache());
  const auto inode = [&folder] {
    struct stat info {};
    EXPECT_EQ(stat(folder.c_str(), &info), 0);
    return info.st_ino;
  };
  // An unchanged inode and a surviving marker together show the folder was reused rather than
  // recreated.
  const ino_t first = inode();
  WriteFile(folder + "/marker", "left by the test");

  Finished run = Launch(file_);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, PlayerOutput(folder, {fs::canonical(file_)}));
  EXPECT_EQ(inode(), first);
  EXPECT_TRUE(fs::exists(folder + "/marker"));

  // A warm start does not even read the archive: damage there goes unnoticed while the folder is
  // ready, and is caught when the folder must be unpacked again.
  std::vector<std::uint8_t> damaged = ReadBytes(file_);
  // Offset = launcher size + half the archive size, which is the middle byte of the archive inside
  // the assembled file.
  damaged[ReadBytes(VELMORAX_LAUNCHER_BINARY).size() + archive_.size() / 2] ^= 1;
  const std::string damagedFile = Save("damaged-after-first-start", damaged);
  run = Launch(damagedFile);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, PlayerOutput(folder, {fs::canonical(damagedFile)}));

  // A stamp with a different hash makes the folder stale. The next start must unpack again, which
  // removes the marker, restores the stamp and leaves a single folder.
  WriteFile(folder + "/.velmorax-runtime", "0123456789abcdef0123456789abcdef");
  run = Launch(file_);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, PlayerOutput(folder, {fs::canonical(file_)}));
  EXPECT_FALSE(fs::exists(folder + "/marker"));
  EXPECT_EQ(ReadFile(folder + "/.velmorax-runtime"), hash_);
  EXPECT_EQ(Listing(Cache()), std::vector<std::string>{"runtime-" + hash_});
  WriteFile(folder + "/.velmorax-runtime", "0123456789abcdef0123456789abcdef");
  // With the stamp stale again, the damaged file must be unpacked and is caught, so the launcher
  // exits with 1.
  EXPECT_EQ(Launch(damagedFile).status, 1);
}

// The archive's copies of X11 and GL libraries join the search path only on a machine that lacks
// one of them: a machine with libc.so.6 keeps its own, no machine has the made-up library.
TEST_F(PortableLauncher, FallbackLibrariesOnlyWhereTheMachineLacksThem) {
  struct Case { const char* library; bool used; };
  // Each case uses its own cache root, so the first case's unpacked folder cannot satisfy the
  // second.
  for (const Case c : {Case{"libc.so.6", false}, Case{"libvelmorax-nowhere.so.1", true}}) {
    SCOPED_TRACE(c.library);
    std::vector<RuntimeFile> files = RuntimeFiles();
    files.push_back({std::string("lib/fallback/") + c.library, 0644, false, Bytes("stand-in")});
    const std::vector<std::uint8_t> archive = WriteRuntimeArchive(files, 1);
    const std::string hash = ArchiveHash(archive);
    env_["VELMORAX_RUNTIME_CACHE"] = dir_.File(std::string("cache-") + c.library);
    const Finished run = Launch(Assemble(std::string("with-") + c.library, archive, hash));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string folder = env_["VELMORAX_RUNTIME_CACHE"] + "/runtime-" + hash;
    // For the missing library the expected value is <folder>/lib:<folder>/lib/fallback. For
    // libc.so.6 it is <folder>/lib alone.
    const std::string path = folder + "/lib" + (c.used ? ":" + folder + "/lib/fallback" : "");
    EXPECT_NE(run.out.find("LD_LIBRARY_PATH=" + path + "\n"), std::string::npos) << run.out;
  }
}

TEST_F(PortableLauncher, ArgumentsGoToThePlayerInsteadOfTheFilePath) {
  // When arguments are given, they reach the player as they are and the file's own path is not
  // added.
  const Finished run = Launch(file_, {"/some/package.vmx", "two words"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, PlayerOutput(Folder(Cache()), {"/some/package.vmx", "two words"}));
}

TEST_F(PortableLauncher, SubstituteProgramGetsTheRuntimeFolderFirst) {
  WriteFile(dir_.File("probe.sh"), "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done\n");
  fs::permissions(dir_.File("probe.sh"), fs::perms::owner_all);
  // The probe prints one argument per line. The launcher must pass the runtime folder first and
  // the file's canonical path second.
  env_["VELMORAX_LAUNCHER_EXEC"] = dir_.File("probe.sh");
  const Finished run = Launch(file_);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, Folder(Cache()) + "\n" + fs::canonical(file_).string() + "\n");
}

TEST_F(PortableLauncher, DamagedFilesFailWithOneLineAndLeaveNothingBehind) {
  const std::vector<std::uint8_t> bytes = ReadBytes(file_);
  const std::size_t archiveStart = ReadBytes(VELMORAX_LAUNCHER_BINARY).size();
  std::vector<std::uint8_t> flipped = bytes;
  flipped[archiveStart + archive_.size() / 2] ^= 1;
  // Cut keeps the launcher and only the first 100 archive bytes.
  const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(archiveStart + 100));
  // A frame whose hash matches but whose content is no runtime archive.
  const std::vector<std::uint8_t> notArchive = RawArchive::Header(0, "VMXB").Compressed();
  // One refused half-way through unpacking: its second file lies below its first, a link.
  const std::vector<std::uint8_t> halfway =
      RawArchive::Header(2).Entry("lib", 0777, 1, "x").Entry("lib/a", 0644, 0, "y").Compressed();

  struct Case {
    const char* name;
    std::string file;
    const char* reason;
  };
  const Case cases[] = {
      {"a byte flipped in the archive", Save("flipped", flipped), "does not match its checksum"},
      {"cut inside the archive", Save("cut", cut), "shorter than"},
      {"locator never filled in", Assemble("unpatched", archive_, hash_, false), "carries no player"},
      {"locator with another hash", Assemble("other-hash", archive_, std::string(32, 'a')), "does not match"},
      {"content that is no archive", Assemble("not-archive", notArchive, ArchiveHash(notArchive)), "bad magic"},
      {"refused half-way", Assemble("halfway", halfway, ArchiveHash(halfway)), "lies below"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own cache root, so leftovers from one case cannot hide another's. Every
    // failure must exit 1 with nothing on stdout and exactly one stderr line carrying the common
    // prefix. It must also leave both the cache root and TMPDIR empty.
    env_["VELMORAX_RUNTIME_CACHE"] = dir_.File(std::string("cache-") + c.name);
    const Finished run = Launch(c.file);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("velmorax: this presentation file is damaged: ", 0), 0U) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(Listing(env_["VELMORAX_RUNTIME_CACHE"]), std::vector<std::string>{});
    EXPECT_EQ(Listing(Tmp()), std::vector<std::string>{});
  }
}

TEST_F(PortableLauncher, ConcurrentFirstStartsLeaveOneFolder) {
  constexpr int kStarts = 4;
  std::vector<pid_t> pids;
  // All four children start before any is waited on, so their unpacking can overlap. Each writes
  // to its own output files.
  for (int i = 0; i < kStarts; ++i) pids.push_back(Start(file_, {}, "start" + std::to_string(i)));
  for (int i = 0; i < kStarts; ++i) {
    SCOPED_TRACE(i);
    const Finished run = Wait(pids[static_cast<std::size_t>(i)], "start" + std::to_string(i));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, PlayerOutput(Folder(Cache()), {fs::canonical(file_)}));
  }
  // Despite the race, exactly one folder remains and it carries the right stamp.
  EXPECT_EQ(Listing(Cache()), std::vector<std::string>{"runtime-" + hash_});
  EXPECT_EQ(ReadFile(Folder(Cache()) + "/.velmorax-runtime"), hash_);
}

TEST_F(PortableLauncher, UnusableCacheFallsBackToAPrivateTempFolder) {
  WriteFile(dir_.File("a-file"), "not a folder");
  fs::create_directories(dir_.File("read-only"));
  fs::permissions(dir_.File("read-only"), fs::perms::owner_read | fs::perms::owner_exec);
  struct Case {
    const char* name;
    std::string root;
    // Skipped when running as root, because root writes into the read-only folder anyway.
    bool needsPermissions;  // root writes anywhere
  };
  const Case cases[] = {
      {"cache root below a regular file", dir_.File("a-file/cache"), false},
      {"read-only cache root", dir_.File("read-only"), true},
  };
  // The fallback is TMPDIR/velmorax-<euid>, for example tmp/velmorax-1000 for user 1000. It is
  // removed before each case so its mode and owner come from the launcher.
  const std::string fallback = Tmp() + "/velmorax-" + std::to_string(geteuid());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsPermissions && geteuid() == 0) continue;
    fs::remove_all(fallback);
    env_["VELMORAX_RUNTIME_CACHE"] = c.root;
    const Finished run = Launch(file_);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, PlayerOutput(Folder(fallback), {fs::canonical(file_)}));
    struct stat info {};
    ASSERT_EQ(lstat(fallback.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The fallback must be a real folder, not a link, with mode 0700 and owned by the effective
    // user.
    EXPECT_EQ(info.st_mode & 07777, 0700U);
    EXPECT_EQ(info.st_uid, geteuid());
    EXPECT_EQ(Listing(fallback), std::vector<std::string>{"runtime-" + hash_});
  }
}

TEST_F(PortableLauncher, RefusesATempFolderOthersCanWrite) {
  WriteFile(dir_.File("a-file"), "not a folder");
  env_["VELMORAX_RUNTIME_CACHE"] = dir_.File("a-file/cache");
  const std::string fallback = Tmp() + "/velmorax-" + std::to_string(geteuid());
  fs::create_directories(fallback);
  // perms::all makes the pre-existing fallback 0777. The launcher must refuse it, exit 1 and
  // unpack nothing into it.
  fs::permissions(fallback, fs::perms::all);
  const Finished run = Launch(file_);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("velmorax: cannot unpack the player: ", 0), 0U) << run.err;
  EXPECT_NE(run.err.find("refusing"), std::string::npos) << run.err;
  EXPECT_EQ(Listing(fallback), std::vector<std::string>{});
}

TEST_F(PortableLauncher, CacheRootFollowsXdgThenHome) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> settings;
    std::string root;
  };
  const Case cases[] = {
      {"XDG_CACHE_HOME", {{"XDG_CACHE_HOME", dir_.File("xdg")}}, dir_.File("xdg/velmorax")},
      {"HOME only", {}, Home() + "/.cache/velmorax"},
      {"relative XDG_CACHE_HOME is ignored", {{"XDG_CACHE_HOME", "relative"}}, Home() + "/.cache/velmorax"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(c.root);
    // Both variables are cleared each pass so an earlier case's setting does not carry over. The
    // cases show an absolute XDG_CACHE_HOME gives <it>/velmorax, and otherwise
    // HOME/.cache/velmorax is used.
    env_.erase("VELMORAX_RUNTIME_CACHE");
    env_.erase("XDG_CACHE_HOME");
    env_.insert(c.settings.begin(), c.settings.end());
    const Finished run = Launch(file_);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, PlayerOutput(Folder(c.root), {fs::canonical(file_)}));
  }
}

TEST_F(PortableLauncher, MissingPlayerExitsWith127) {
  // Built without bin/velmorax-player, so unpacking succeeds and only starting the player fails.
  const std::vector<std::uint8_t> archive = WriteRuntimeArchive(RuntimeFiles(false), 1);
  const Finished run = Launch(Assemble("no-player", archive, ArchiveHash(archive)));
  // Exit status 127 and one stderr line naming the player path with the system error text.
  EXPECT_EQ(run.status, 127);
  EXPECT_EQ(run.err, "velmorax: cannot start " + Cache() + "/runtime-" + ArchiveHash(archive) +
                        "/bin/velmorax-player: No such file or directory\n")
      << run.err;
}

}  // namespace
}  // namespace velmorax::portable
