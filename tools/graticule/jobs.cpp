#include "graticule/jobs.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>

namespace graticule::cli {

namespace {

// Input handed to a worker at a time: whole lines, about this many bytes.
constexpr size_t BLOCK_SIZE = 1 << 17;
constexpr int PIPE_SIZE = 1 << 20;

// Parent to worker, before the block's bytes.
struct Block_Header {
  uint64_t length;
  uint64_t first_line;
  uint64_t name_index;
};

// Worker to parent, before the output and the messages.
struct Result_Header {
  uint64_t output_length;
  uint64_t messages_length;
  uint64_t points;
  uint64_t failed;
};

bool Write_All(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Reads exactly size bytes; 0 at a clean end of input before the first
// byte, -1 on an error or an end part way.
int Read_Exactly(int fd, void* data, size_t size) {
  char* bytes = static_cast<char*>(data);
  size_t done = 0;
  while (done < size) {
    const ssize_t got = read(fd, bytes + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) return done == 0 ? 0 : -1;
    done += static_cast<size_t>(got);
  }
  return 1;
}

// The lines of a block: each ends with a line break, except perhaps the last
// line of an input.
void Convert_Block(Converter& converter, std::string_view block, const std::string& name,
                   size_t first_line, std::string& out, std::string& messages,
                   Run_Counts& counts) {
  size_t line_number = first_line;
  size_t start = 0;
  while (start < block.size()) {
    size_t end = block.find('\n', start);
    if (end == std::string_view::npos) end = block.size();
    Convert_Numbered_Line(converter, block.substr(start, end - start), name, line_number++, out,
                          messages, counts);
    start = end + 1;
  }
}

[[noreturn]] void Worker_Main(Converter& converter, const std::vector<std::string>& names,
                              int input, int output) {
  std::string block, out, messages;
  for (;;) {
    Block_Header header{};
    const int status = Read_Exactly(input, &header, sizeof header);
    if (status == 0) _exit(0);
    if (status < 0 || header.name_index >= names.size()) _exit(1);
    block.resize(header.length);
    if (Read_Exactly(input, block.data(), block.size()) < 0) _exit(1);
    out.clear();
    messages.clear();
    Run_Counts counts;
    Convert_Block(converter, block, names[header.name_index], header.first_line, out, messages,
                  counts);
    const Result_Header result = {out.size(), messages.size(), counts.points, counts.failed};
    if (!Write_All(output, &result, sizeof result) || !Write_All(output, out.data(), out.size()) ||
        !Write_All(output, messages.data(), messages.size())) {
      _exit(1);
    }
  }
}

size_t Count_Lines(std::string_view block) {
  size_t lines = 0;
  const char* at = block.data();
  const char* const end = at + block.size();
  while (at < end) {
    const void* found = std::memchr(at, '\n', static_cast<size_t>(end - at));
    ++lines;
    if (!found) break;
    at = static_cast<const char*>(found) + 1;
  }
  return lines;
}

}  // namespace

void Convert_Numbered_Line(Converter& converter, std::string_view line, const std::string& name,
                           size_t line_number, std::string& out, std::string& messages,
                           Run_Counts& counts) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  thread_local std::string message;
  message.clear();
  const Line_Result result = converter.Convert_Line(line, out, message);
  out += '\n';
  if (result == Line_Result::Passed) return;
  ++counts.points;
  if (result == Line_Result::Converted) return;
  const bool failed = result == Line_Result::Failed;
  if (failed) ++counts.failed;
  messages += name;
  messages += ':';
  messages += std::to_string(line_number);
  messages += failed ? ": error: " : ": warning: ";
  messages += message;
  messages += '\n';
}

Worker_Pool::~Worker_Pool() { Stop(); }

bool Worker_Pool::Start(Converter& converter, const std::vector<std::string>& names, int count,
                        std::string* error) {
  // Nothing buffered may be written twice, once by each process.
  std::fflush(nullptr);
  for (int i = 0; i < count; ++i) {
    int to_worker[2], from_worker[2];
    if (pipe(to_worker) != 0) {
      *error = std::string("cannot make a pipe: ") + std::strerror(errno);
      Stop();
      return false;
    }
    if (pipe(from_worker) != 0) {
      *error = std::string("cannot make a pipe: ") + std::strerror(errno);
      close(to_worker[0]);
      close(to_worker[1]);
      Stop();
      return false;
    }
    // Pipes that hold a whole block and its result let each side write
    // without waiting for the other to read.
    for (int fd : {to_worker[1], from_worker[1]}) fcntl(fd, F_SETPIPE_SZ, PIPE_SIZE);
    const pid_t pid = fork();
    if (pid < 0) {
      *error = std::string("cannot start a worker: ") + std::strerror(errno);
      for (int fd : {to_worker[0], to_worker[1], from_worker[0], from_worker[1]}) close(fd);
      Stop();
      return false;
    }
    if (pid == 0) {
      // The other workers' pipes stay with the parent, so that each worker
      // sees the end of its own input when the parent closes it.
      for (const Worker& other : workers_) {
        close(other.to_worker);
        close(other.from_worker);
      }
      close(to_worker[1]);
      close(from_worker[0]);
      Worker_Main(converter, names, to_worker[0], from_worker[1]);
    }
    close(to_worker[0]);
    close(from_worker[1]);
    workers_.push_back({pid, to_worker[1], from_worker[0]});
  }
  return true;
}

bool Worker_Pool::Send(Worker& worker, std::string_view block, size_t first_line,
                       size_t name_index) {
  const Block_Header header = {block.size(), first_line, name_index};
  return Write_All(worker.to_worker, &header, sizeof header) &&
         Write_All(worker.to_worker, block.data(), block.size());
}

bool Worker_Pool::Collect(Worker& worker, Run_Counts& counts) {
  Result_Header header{};
  if (Read_Exactly(worker.from_worker, &header, sizeof header) <= 0) return false;
  result_.resize(header.output_length + header.messages_length);
  if (Read_Exactly(worker.from_worker, result_.data(), result_.size()) < 0) return false;
  std::fwrite(result_.data(), 1, header.output_length, stdout);
  if (header.messages_length > 0) {
    // Messages follow the output lines they explain.
    std::fflush(stdout);
    std::fwrite(result_.data() + header.output_length, 1, header.messages_length, stderr);
  }
  counts.points += header.points;
  counts.failed += header.failed;
  return true;
}

bool Worker_Pool::Convert_Stream(std::FILE* file, size_t name_index, Run_Counts& counts,
                                 const Progress_Callback& progress) {
  // Each worker holds at most one block; with every worker busy, the oldest
  // block's result is collected first, which frees the worker next in turn.
  std::deque<size_t> busy;
  size_t next = 0;
  size_t first_line = 1;
  bool ok = true;
  auto hand_out = [&](std::string_view block) {
    if (busy.size() == workers_.size()) {
      ok = ok && Collect(workers_[busy.front()], counts);
      busy.pop_front();
      if (progress) progress(counts.points);
    }
    ok = ok && Send(workers_[next], block, first_line, name_index);
    busy.push_back(next);
    next = (next + 1) % workers_.size();
    first_line += Count_Lines(block);
  };

  std::string buffer;
  size_t filled = 0;
  for (;;) {
    if (buffer.size() < filled + BLOCK_SIZE) buffer.resize(filled + BLOCK_SIZE);
    const size_t read = std::fread(buffer.data() + filled, 1, BLOCK_SIZE, file);
    filled += read;
    if (read == 0) break;
    // Whole lines go out; the rest waits for more input.
    const size_t last_break = std::string_view(buffer.data(), filled).rfind('\n');
    if (last_break == std::string_view::npos || last_break + 1 < BLOCK_SIZE / 2) continue;
    hand_out(std::string_view(buffer.data(), last_break + 1));
    if (!ok) break;
    buffer.erase(0, last_break + 1);
    filled -= last_break + 1;
  }
  if (ok && filled > 0) hand_out(std::string_view(buffer.data(), filled));
  while (!busy.empty()) {
    ok = ok && Collect(workers_[busy.front()], counts);
    busy.pop_front();
  }
  if (progress) progress(counts.points);
  return ok;
}

void Worker_Pool::Stop() {
  for (Worker& worker : workers_) {
    if (worker.to_worker >= 0) close(worker.to_worker);
  }
  for (Worker& worker : workers_) {
    if (worker.from_worker >= 0) close(worker.from_worker);
    int status = 0;
    while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  workers_.clear();
}

}  // namespace graticule::cli
