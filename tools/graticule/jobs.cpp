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

constexpr int PIPE_SIZE = 1 << 20;

// Parent to worker, before the block's bytes.
struct Block_Header {
  uint64_t length;
  uint64_t first_line;
  uint64_t name_index;
  uint64_t kind;  // one of the Block_Kind values
  uint64_t header_length;  // the input's header, which comes before the block's bytes
};

// An overlong line travels as its kind alone.
enum Block_Kind : uint64_t { LINES, OVERLONG_LINE, OVERLONG_LINE_WITH_RETURNS };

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

void Append_Message(std::string& messages, const std::string& name, size_t line_number,
                    bool failed, std::string_view message) {
  messages += name;
  messages += ':';
  messages += std::to_string(line_number);
  messages += failed ? ": error: " : ": warning: ";
  messages.append(message.data(), message.size());
  messages += '\n';
}

[[noreturn]] void Worker_Main(Converter& converter, const std::vector<std::string>& names,
                              int input, int output) {
  std::string block, out, messages;
  for (;;) {
    Block_Header header{};
    const int status = Read_Exactly(input, &header, sizeof header);
    if (status == 0) _exit(0);
    if (status < 0 || header.name_index >= names.size()) _exit(1);
    block.resize(header.header_length + header.length);
    if (Read_Exactly(input, block.data(), block.size()) < 0) _exit(1);
    const std::string_view text = block;
    // The input's header sets the fields for every block of it; the parent
    // has checked it.
    if (header.header_length > 0) {
      converter.Read_Header(text.substr(0, header.header_length), nullptr, &messages);
    }
    Input_Block lines;
    lines.lines = text.substr(header.header_length);
    lines.overlong = header.kind != LINES;
    lines.carriage_returns = header.kind == OVERLONG_LINE_WITH_RETURNS;
    out.clear();
    messages.clear();
    Run_Counts counts;
    Convert_Block(converter, lines, names[header.name_index], header.first_line, out, messages,
                  counts);
    const Result_Header result = {out.size(), messages.size(), counts.points, counts.failed};
    if (!Write_All(output, &result, sizeof result) || !Write_All(output, out.data(), out.size()) ||
        !Write_All(output, messages.data(), messages.size())) {
      _exit(1);
    }
  }
}

}  // namespace

size_t Line_Count(const Input_Block& block) {
  if (block.overlong) return 1;
  size_t lines = 0;
  const char* at = block.lines.data();
  const char* const end = at + block.lines.size();
  while (at < end) {
    const void* found = std::memchr(at, '\n', static_cast<size_t>(end - at));
    ++lines;
    if (!found) break;
    at = static_cast<const char*>(found) + 1;
  }
  return lines;
}

size_t Convert_Block(Converter& converter, const Input_Block& block, const std::string& name,
                     size_t first_line, std::string& out, std::string& messages,
                     Run_Counts& counts) {
  if (block.overlong) {
    out += FAILED_MARK;
    out += '\n';
    ++counts.points;
    ++counts.failed;
    Append_Message(messages, name, first_line, true, Overlong_Line_Message(block.carriage_returns));
    return 1;
  }
  const std::string_view lines = block.lines;
  size_t line_number = first_line;
  size_t start = 0;
  while (start < lines.size()) {
    size_t end = lines.find('\n', start);
    if (end == std::string_view::npos) end = lines.size();
    Convert_Numbered_Line(converter, lines.substr(start, end - start), name, line_number++, out,
                          messages, counts);
    start = end + 1;
  }
  return line_number - first_line;
}

bool Check_Header(Converter& converter, const Input_Block& first, std::string* header,
                  std::string* error) {
  header->clear();
  if (!converter.Reads_Header()) return true;
  if (first.overlong) {
    *error = "the header is longer than " + std::to_string(MAX_LINE_BYTES) + " bytes";
    return false;
  }
  std::string_view line = first.lines.substr(0, first.lines.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  header->assign(line.data(), line.size());
  return converter.Read_Header(line, nullptr, error);
}

bool Write_Output(std::string_view text, bool flush, std::string* error) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
      (!flush || std::fflush(stdout) == 0)) {
    return true;
  }
  *error = std::string("cannot write the output: ") + std::strerror(errno);
  return false;
}

void Convert_Numbered_Line(Converter& converter, std::string_view line, const std::string& name,
                           size_t line_number, std::string& out, std::string& messages,
                           Run_Counts& counts) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  thread_local std::string message;
  message.clear();
  if (line_number == 1 && converter.Reads_Header()) {
    // Checked before the input's first block was handed out.
    if (!converter.Read_Header(line, &out, &message)) Append_Message(messages, name, 1, true, message);
    out += '\n';
    return;
  }
  const Line_Result result = converter.Convert_Line(line, out, message);
  out += '\n';
  if (result == Line_Result::Passed) return;
  ++counts.points;
  if (result == Line_Result::Converted) return;
  const bool failed = result == Line_Result::Failed;
  if (failed) ++counts.failed;
  Append_Message(messages, name, line_number, failed, message);
}

Worker_Pool::~Worker_Pool() { Stop(); }

bool Worker_Pool::Start(Converter& converter, const std::vector<std::string>& names, int count,
                        std::string* error) {
  converter_ = &converter;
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

bool Worker_Pool::Send(Worker& worker, const Input_Block& block, std::string_view header,
                       size_t first_line, size_t name_index) {
  const uint64_t kind = !block.overlong          ? LINES
                        : block.carriage_returns ? OVERLONG_LINE_WITH_RETURNS
                                                 : OVERLONG_LINE;
  const Block_Header block_header = {block.lines.size(), first_line, name_index, kind,
                                     header.size()};
  return Write_All(worker.to_worker, &block_header, sizeof block_header) &&
         Write_All(worker.to_worker, header.data(), header.size()) &&
         Write_All(worker.to_worker, block.lines.data(), block.lines.size());
}

Stream_End Worker_Pool::Collect(Worker& worker, Run_Counts& counts, std::string* error) {
  Result_Header header{};
  bool received = Read_Exactly(worker.from_worker, &header, sizeof header) > 0;
  if (received) {
    result_.resize(header.output_length + header.messages_length);
    received = Read_Exactly(worker.from_worker, result_.data(), result_.size()) >= 0;
  }
  if (!received) {
    *error = "a worker process failed";
    return Stream_End::Worker_Failed;
  }
  const std::string_view output(result_.data(), header.output_length);
  const std::string_view messages(result_.data() + header.output_length, header.messages_length);
  // Messages follow the output lines they explain.
  if (!Write_Output(output, !messages.empty(), error)) return Stream_End::Output_Failed;
  std::fwrite(messages.data(), 1, messages.size(), stderr);
  counts.points += header.points;
  counts.failed += header.failed;
  return Stream_End::Done;
}

Stream_End Worker_Pool::Convert_Stream(std::FILE* file, size_t name_index, Run_Counts& counts,
                                       const Progress_Callback& progress, std::string* error) {
  // Each worker holds at most one block; with every worker busy, the oldest
  // block's result is collected first, which frees the worker next in turn.
  std::deque<size_t> busy;
  size_t next = 0;
  size_t first_line = 1;
  Stream_End end = Stream_End::Done;
  auto collect_oldest = [&] {
    end = Collect(workers_[busy.front()], counts, error);
    busy.pop_front();
    if (progress) progress(counts.points);
  };
  Block_Reader reader(file);
  Input_Block block;
  std::string header;
  while (end == Stream_End::Done && reader.Next(&block)) {
    if (first_line == 1 && !Check_Header(*converter_, block, &header, error)) {
      end = Stream_End::Header_Failed;
      break;
    }
    if (busy.size() == workers_.size()) {
      collect_oldest();
      if (end != Stream_End::Done) break;
    }
    if (!Send(workers_[next], block, header, first_line, name_index)) {
      *error = "a worker process failed";
      end = Stream_End::Worker_Failed;
      break;
    }
    busy.push_back(next);
    next = (next + 1) % workers_.size();
    first_line += Line_Count(block);
  }
  while (end == Stream_End::Done && !busy.empty()) collect_oldest();
  return end;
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
