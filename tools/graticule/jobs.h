// Converting blocks of lines, in this process or spread over worker
// processes. The engine is single-threaded, so more cores mean more
// processes: each worker is forked after the conversion is set up and holds
// its own copy of the engine. The parent reads the input in blocks of whole
// lines, hands them to the workers in turn and writes their results back in
// input order, output lines and FILE:LINE messages alike. One process or
// many, the input is read in blocks of whole lines (line_blocks.h).
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "graticule/converter.h"
#include "graticule/line_blocks.h"

namespace graticule::cli {

struct Run_Counts {
  size_t points = 0;  // lines converted or failed (not blanks and comments)
  size_t failed = 0;
};

// Converts one line, numbered line_number in the input called `name`:
// appends its output line and line break to `out` and, for a warning or a
// failure, "name:line: kind: message" and a line break to `messages`.
void Convert_Numbered_Line(Converter& converter, std::string_view line, const std::string& name,
                           size_t line_number, std::string& out, std::string& messages,
                           Run_Counts& counts);

// Converts the lines of a block, the first numbered first_line, as
// Convert_Numbered_Line does, and returns their number; an overlong line is
// one failure.
size_t Convert_Block(Converter& converter, const Input_Block& block, const std::string& name,
                   size_t first_line, std::string& out, std::string& messages,
                   Run_Counts& counts);
// The number of lines a block holds.
size_t Line_Count(const Input_Block& block);

// Writes text to standard output, flushed when asked; false with the reason
// when any of it could not be written.
bool Write_Output(std::string_view text, bool flush, std::string* error);

// How the conversion of one input ended.
enum class Stream_End {
  Done,           // every block converted and written (read errors aside)
  Output_Failed,  // standard output could not be written: the run ends
  Header_Failed,  // the input's header lacks a field --columns names: the run ends
  Worker_Failed,  // a worker process failed
};

// With a header to read: the input's first line, from its first block, kept
// in `header` and checked against the options; false with the reason.
bool Check_Header(Converter& converter, const Input_Block& first, std::string* header,
                  std::string* error);

// Called with the running count of points as blocks complete.
using Progress_Callback = std::function<void(size_t points)>;

class Worker_Pool {
 public:
  Worker_Pool() = default;
  Worker_Pool(const Worker_Pool&) = delete;
  Worker_Pool& operator=(const Worker_Pool&) = delete;
  ~Worker_Pool();

  // Forks `count` workers converting with copies of `converter`; the names
  // are those the messages give for each input. False with a message when
  // the processes cannot be made (none are left running then).
  bool Start(Converter& converter, const std::vector<std::string>& names, int count,
             std::string* error);

  // Converts one input through the workers, writing the output to stdout and
  // the messages to stderr in input order; error says what ended it early.
  Stream_End Convert_Stream(std::FILE* file, size_t name_index, Run_Counts& counts,
                            const Progress_Callback& progress, std::string* error);

  // Ends the workers and waits for them.
  void Stop();

 private:
  struct Worker {
    int pid = -1;
    int to_worker = -1;    // the parent's end of the worker's input
    int from_worker = -1;  // the parent's end of the worker's results
  };
  bool Send(Worker& worker, const Input_Block& block, std::string_view header, size_t first_line,
            size_t name_index);
  Stream_End Collect(Worker& worker, Run_Counts& counts, std::string* error);

  Converter* converter_ = nullptr;  // the parent's, which checks each header
  std::vector<Worker> workers_;
  std::string result_;
};

}  // namespace graticule::cli
