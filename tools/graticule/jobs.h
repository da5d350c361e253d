// Converting inputs block by block, on the calling thread or on worker
// threads of this process that share one Converter.
//
// The calling thread reads each input in blocks of whole lines
// (line_blocks.h), numbers them in input order and puts them in a queue;
// every worker takes the oldest block not yet taken, converts it with its
// own Block_Converter and leaves the result in the block; the calling
// thread writes the results in input order, output lines and FILE:LINE
// messages alike (numbering the lines as it goes: the reading does not
// count them), and hands the block back to be read into again. A fixed
// number of blocks is in flight, so memory stays bounded, and no block
// waits for a particular worker.
//
// A worker that is slow (its thread descheduled for milliseconds, which a
// shared or virtual machine does often) would still hold up the writing of
// its block, and once every other block in flight is converted, the whole
// pipeline. So when a block is still being converted while a later one is
// done, a worker with nothing else to do converts it again,
// into a second result, and the first result finished is written: the
// conversion is deterministic, so either gives the same bytes. Blocks of an
// input slower than the workers finish in order and are never converted
// twice. A block goes back to be read into only when no worker is on it.
//
// Without workers (one job, or before the second block of a run) the
// calling thread converts each block as it has read it, through the same
// reading and writing.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "graticule/converter.h"
#include "graticule/line_blocks.h"

namespace graticule::cli {

// Writes text to standard output, flushed when asked; false with the reason
// when any of it could not be written.
bool Write_Output(std::string_view text, bool flush, std::string* error);

// How the conversion of one input ended.
enum class Stream_End {
  Done,           // every block converted and written (read errors aside)
  Output_Failed,  // the output could not be written: the run ends
  Header_Failed,  // the input's header lacks a field --columns names: the run ends
};

// With a header to read: the fields the input's first line, from its first
// block, names for the point, checked against the options; false with the
// reason. Without one, the options' layout.
bool Check_Header(const Converter& converter, const Input_Block& first, Table_Layout* layout,
                  std::string* error);

// The number of threads --jobs 0 stands for: one per core this process may
// run on.
int Available_Cores();

// Called with the running count of points as blocks are written.
using Progress_Callback = std::function<void(size_t points)>;

class Pipeline {
 public:
  // Converts on `jobs` threads (the calling thread alone for one), writing
  // to `output` and `messages`. The names are those the messages give for
  // each input.
  Pipeline(const Converter& converter, const std::vector<std::string>& names, int jobs,
           std::FILE* output = stdout, std::FILE* messages = stderr);
  Pipeline(const Pipeline&) = delete;
  Pipeline& operator=(const Pipeline&) = delete;
  ~Pipeline();

  // Converts one input, writing its output lines and messages in input
  // order; error says what ended it early. The threads
  // start when the run reaches its second block: an input of one block is
  // converted on the calling thread.
  Stream_End Convert_Stream(std::FILE* file, size_t name_index, Run_Counts& counts,
                            const Progress_Callback& progress, std::string* error);

  // Ends the threads and waits for them.
  void Stop();

  // For tests: called on a worker before it converts a block, with the
  // block's sequence number (from 0 in a run) and whether it is the
  // block's second worker.
  using Convert_Hook = std::function<void(uint64_t sequence, bool second)>;
  void Set_Convert_Hook(Convert_Hook hook) { convert_hook_ = std::move(hook); }

 private:
  struct Result {
    std::string out;
    Block_Messages messages;
    Run_Counts counts;
    size_t lines = 0;
  };
  struct Block {
    uint64_t sequence = 0;
    bool input_begins = false;  // the block is its input's first
    Input_Block input;  // its lines in `bytes`, or in the reader's buffer without workers
    std::string bytes;
    Result results[2];  // of the worker that took it, and of a second one
    const Result* result = nullptr;  // the first finished
    int converting = 0;     // workers on it
    bool second = false;    // a second worker took it
    bool written = false;
  };

  // Starts the workers; when not all of them can be made, says so and
  // leaves the converting to the calling thread.
  void Start_Workers();
  void Work();
  // The oldest block in flight that a later one has overtaken, when it has
  // no second worker yet; null otherwise. Under mutex_.
  Block* Held_Up_Block() const;
  // Hands a block back to be read into. Under mutex_.
  void Release(Block* block);
  void Convert(Block_Converter& lines, Block& block, Result& result) const;
  // Writes a block's result, its first line numbered first_line, and adds
  // its counts.
  Stream_End Write(const Result& result, size_t first_line, Run_Counts& counts,
                   std::string* error);

  const Converter& converter_;
  const std::vector<std::string>& names_;
  std::FILE* output_;
  std::FILE* messages_;
  Convert_Hook convert_hook_;
  size_t wanted_workers_;
  std::vector<std::thread> workers_;
  Block_Converter own_lines_;  // the calling thread's, before and without workers
  std::vector<std::unique_ptr<Block>> blocks_;  // every block there is
  bool first_block_read_ = false;

  // The input being converted; set while no block is in flight.
  size_t name_index_ = 0;
  Table_Layout layout_;
  std::string message_text_;  // the writing's, for a block's messages

  // Blocks by sequence number: [taken_, queued_) wait for a worker, and
  // [written_, queued_) are in flight; a block's slot is its sequence
  // number modulo the number of blocks. All under mutex_.
  std::mutex mutex_;
  std::condition_variable work_;  // a block queued, or stopping_
  std::condition_variable done_;  // the block to write next converted, or one released
  std::vector<Block*> free_;
  std::vector<Block*> queue_;      // by slot, the blocks queued (until written)
  std::vector<Block*> converted_;  // by slot, the blocks converted
  uint64_t queued_ = 0, taken_ = 0, written_ = 0;
  size_t converted_ahead_ = 0;  // blocks converted and not yet written
  bool stopping_ = false;
};

}  // namespace graticule::cli
