// List reading and writing against baselines measured in the same run:
// reading = the same bytes read and split into lines and fields with
// string_view and nothing else; writing = the same bytes written and synced.
// Prints throughput, ratios and the reader's peak memory.
//   list-io [RECORDS] [RUNS]

#include <fcntl.h>
#include <glib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/ini.h"
#include "core/vocabulary.h"
#include "editor/list_document.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
using namespace kicklex;

// The file's bytes, read as the list reader reads them.
struct FileBytes {
  explicit FileBytes(const std::string& path) {
    if (!g_file_get_contents(path.c_str(), &contents, &length, nullptr)) std::abort();
  }
  ~FileBytes() { g_free(contents); }
  std::string_view text() const { return {contents, length}; }
  gchar* contents = nullptr;
  gsize length = 0;
};

// The least a reader must do: every line and its fields found and counted,
// with string_view alone.
std::size_t baseline_read(const std::string& path) {
  const FileBytes bytes(path);
  std::string_view text = bytes.text();
  std::size_t fields = 0;
  while (!text.empty()) {
    const std::size_t line_end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, line_end);
    for (std::size_t separator; (separator = line.find_first_of(",;\t")) != std::string_view::npos;) {
      ++fields;
      line.remove_prefix(separator + 1);
    }
    ++fields;
    text.remove_prefix(std::min(line_end + 1, text.size()));
  }
  return fields;
}

// What the list reader does with a file.
std::size_t list_read(const std::string& path) { return core::read_vocabulary_file(path)->content.units.size(); }

void baseline_write(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || ::fsync(fd) != 0)
    std::abort();
  ::close(fd);
}

template <class Work>
double seconds(Work work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// This process's peak resident memory, in bytes.
long peak_memory() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6) * 1024;
  return -1;
}

// The peak resident memory of a fresh process of this program that only
// reads the list (a fresh process: a forked one would count this one's).
long reader_peak_memory(const char* self, const std::string& list) {
  const std::string command = std::string(self) + " --read-only '" + list + "'";
  FILE* child = popen(command.c_str(), "r");
  long peak = -1;
  if (child == nullptr || std::fscanf(child, "%ld", &peak) != 1) std::abort();
  pclose(child);
  return peak;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc == 3 && std::string_view(argv[1]) == "--read-only") {
    list_read(argv[2]);
    std::printf("%ld\n", peak_memory());
    return 0;
  }
  const long records = argc > 1 ? std::atol(argv[1]) : 1000000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  const fs::path folder = fs::temp_directory_path() / ("kicklex-list-io-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const std::string list = (folder / "list.csv").string();

  // Units of 5,000 records each, as a teacher's lists group them.
  std::string text;
  for (long i = 0; i < records; ++i)
    text +=
        "Unit " + std::to_string(i / 5000 + 1) + ",vocabulum" + std::to_string(i) + ",word" + std::to_string(i) + "\n";
  baseline_write(list, text);
  const double megabytes = text.size() / 1e6;

  std::vector<double> base_read, reader, base_write, writer;
  const core::ParsedList parsed = core::parse_vocabulary(text);
  editor::ListDocument document;
  for (int run = 0; run < runs; ++run) {
    base_read.push_back(seconds([&] { baseline_read(list); }));
    reader.push_back(seconds([&] { list_read(list); }));
    base_write.push_back(seconds([&] { baseline_write((folder / "plain.csv").string(), text); }));
    document.voc_units = parsed.content.units;
    document.unit_names = parsed.content.unit_order;
    writer.push_back(seconds([&] {
      if (!document.write_vocabulary((folder / "written.csv").string()).empty()) std::abort();
    }));
  }
  if (FileBytes((folder / "written.csv").string()).text() != text) std::abort();
  const long reader_peak = reader_peak_memory(argv[0], list);
  fs::remove_all(folder);

  std::printf("list of %ld records, %.1f MB; medians of %d alternating runs\n", records, megabytes, runs);
  std::printf("%-34s %9s %10s %8s %6s\n", "", "seconds", "MB/s", "ratio", "goal");
  auto row = [&](const char* name, double value, double baseline, const char* goal) {
    std::printf("%-34s %9.3f %10.1f", name, value, megabytes / value);
    if (baseline > 0)
      std::printf(" %7.2fx %6s\n", value / baseline, goal);
    else
      std::printf("\n");
  };
  row("read: lines and fields (baseline)", median(base_read), 0, "");
  row("read: into units", median(reader), median(base_read), "3x");
  row("write: same bytes, synced (baseline)", median(base_write), 0, "");
  row("write: list through ~ and rename", median(writer), median(base_write), "3x");

  std::printf("reader's peak memory: %.1f MB = %.2fx the file (goal under 4x)\n", reader_peak / 1e6,
              reader_peak / (megabytes * 1e6));
  return 0;
}
