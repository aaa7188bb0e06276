// Files named by the user or found in the configuration folder are read only
// when they are regular files: anything else is refused at once, never
// waited for and never read without end.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "../files.h"
#include "core/regular_file.h"
#include "core/vocabulary.h"

namespace fs = std::filesystem;

namespace kicklex::core {
namespace {

class RegularFile : public testing::Test {
 protected:
  void SetUp() override {
    folder = test::make_temporary_folder("kicklex-regular");
    test::write_file(folder + "/list.csv", "1,domus,house\n");
    test::write_file(folder + "/empty.csv", "");
    ASSERT_EQ(mkfifo((folder + "/fifo.csv").c_str(), 0600), 0);
    fs::create_directory(folder + "/folder.csv");
    fs::create_symlink(folder + "/list.csv", folder + "/link.csv");
    fs::create_symlink(folder + "/gone.csv", folder + "/dangling.csv");
    fs::create_symlink(folder + "/loop-b.csv", folder + "/loop-a.csv");
    fs::create_symlink(folder + "/loop-a.csv", folder + "/loop-b.csv");
    // A listening socket in the folder, as a program of the desktop may leave.
    socket_fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socket_path = folder + "/socket.csv";
    ASSERT_LT(socket_path.size(), sizeof address.sun_path);
    socket_path.copy(address.sun_path, socket_path.size());
    ASSERT_EQ(bind(socket_fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(socket_fd, 1), 0);
  }
  void TearDown() override {
    close(socket_fd);
    fs::remove_all(folder);
  }
  std::string folder;
  int socket_fd = -1;
};

TEST_F(RegularFile, OnlyRegularFilesAreRead) {
  const struct {
    std::string path;
    std::optional<std::string> content;
  } cases[] = {
      {folder + "/list.csv", "1,domus,house\n"},
      {folder + "/empty.csv", ""},
      {folder + "/link.csv", "1,domus,house\n"},  // a link is read as the file it names
      {folder + "/fifo.csv", std::nullopt},       // no writer: opening it would wait for one
      {folder + "/socket.csv", std::nullopt},
      {folder + "/folder.csv", std::nullopt},
      {folder + "/dangling.csv", std::nullopt},
      {folder + "/loop-a.csv", std::nullopt},
      {folder + "/missing.csv", std::nullopt},
      {"/dev/zero", std::nullopt},  // endless
      {"/dev/urandom", std::nullopt},
      {"/dev/null", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_regular_file(c.path), c.content) << c.path;
    // The list reader opens its files by the same rule.
    EXPECT_EQ(read_vocabulary_file(c.path).has_value(), c.content.has_value()) << c.path;
  }
  EXPECT_EQ(open_regular_file(folder + "/fifo.csv"), -1);
  EXPECT_EQ(errno, EINVAL) << "an entry that is no regular file";
  EXPECT_EQ(open_regular_file(folder + "/missing.csv"), -1);
  EXPECT_EQ(errno, ENOENT) << "the system's own reason otherwise";
}

// A file longer than its reader's limit is refused, not held.
TEST_F(RegularFile, AFileLongerThanTheLimitIsNotRead) {
  EXPECT_EQ(read_regular_file(folder + "/list.csv", 14), "1,domus,house\n");
  EXPECT_FALSE(read_regular_file(folder + "/list.csv", 13));
  EXPECT_EQ(errno, EFBIG);
  EXPECT_EQ(read_regular_file(folder + "/empty.csv", 0), "");
}

// A FIFO that a writer holds open is still refused, and nothing is taken
// from it.
TEST_F(RegularFile, AFifoWithAWriterIsRefusedToo) {
  const std::string fifo = folder + "/fifo.csv";
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(write(writer, "1,a,b\n", 6), 6);
  EXPECT_EQ(read_regular_file(fifo), std::nullopt);
  char buffer[16];
  EXPECT_EQ(read(reader, buffer, sizeof buffer), 6) << "the writer's text is still there";
  close(writer);
  close(reader);
}

}  // namespace
}  // namespace kicklex::core
