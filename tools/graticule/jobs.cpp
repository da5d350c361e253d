#include "graticule/jobs.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace graticule::cli {

namespace {

// Input read at a time. Smaller than the reader's default: the arrays and
// texts of a block stay in a core's cache, and memory for the blocks in
// flight grows less with the threads; it measured as fast on one thread.
constexpr size_t PIPELINE_BLOCK_BYTES = size_t{1} << 15;
// Blocks in flight per worker: one converting, the others read ahead for
// it or converted and waiting behind a slower block, so that workers do not
// wait for the reading and one slow block lets the others run on for a
// while (a second worker takes it when they cannot). Two more keep the
// reading and writing going.
constexpr size_t BLOCKS_PER_WORKER = 3;
constexpr size_t SPARE_BLOCKS = 2;

}  // namespace

namespace {

bool Write_Text(std::FILE* stream, std::string_view text, bool flush, std::string* error) {
  if (std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
      (!flush || std::fflush(stream) == 0)) {
    return true;
  }
  *error = std::string("cannot write the output: ") + std::strerror(errno);
  return false;
}

}  // namespace

bool Write_Output(std::string_view text, bool flush, std::string* error) {
  return Write_Text(stdout, text, flush, error);
}

bool Check_Header(const Converter& converter, const Input_Block& first, Table_Layout* layout,
                  std::string* error) {
  *layout = converter.Default_Layout();
  if (!converter.Reads_Header()) return true;
  if (first.overlong) {
    *error = "the header is longer than " + std::to_string(MAX_LINE_BYTES) + " bytes";
    return false;
  }
  std::string_view line = first.lines.substr(0, first.lines.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return converter.Read_Header(line, layout, error);
}

int Available_Cores() {
#ifdef __linux__
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
#endif
  const unsigned cores_here = std::thread::hardware_concurrency();
  return cores_here == 0 ? 1 : static_cast<int>(cores_here);
}

Pipeline::Pipeline(const Converter& converter, const std::vector<std::string>& names, int jobs,
                   std::FILE* output, std::FILE* messages)
    : converter_(converter),
      names_(names),
      output_(output),
      messages_(messages),
      wanted_workers_(jobs > 1 ? static_cast<size_t>(jobs) : 0),
      own_lines_(converter) {
  const size_t count =
      wanted_workers_ == 0 ? 1 : wanted_workers_ * BLOCKS_PER_WORKER + SPARE_BLOCKS;
  for (size_t i = 0; i < count; ++i) {
    blocks_.push_back(std::make_unique<Block>());
    free_.push_back(blocks_.back().get());
  }
  queue_.assign(count, nullptr);
  converted_.assign(count, nullptr);
}

Pipeline::~Pipeline() { Stop(); }

void Pipeline::Start_Workers() {
  try {
    while (workers_.size() < wanted_workers_) workers_.emplace_back(&Pipeline::Work, this);
  } catch (const std::system_error& failure) {
    std::fprintf(messages_, "graticule: cannot start a thread: %s; converting on one thread\n",
                 failure.what());
    Stop();
  }
  wanted_workers_ = workers_.size();
}

void Pipeline::Stop() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
  stopping_ = false;
}

void Pipeline::Work() {
  Block_Converter lines(converter_);
  const size_t slots = blocks_.size();
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stopping_ || taken_ < queued_ || Held_Up_Block(); });
    Block* block = nullptr;
    Result* result = nullptr;
    if (taken_ < queued_) {
      block = queue_[taken_++ % slots];
      result = &block->results[0];
    } else if ((block = Held_Up_Block())) {
      block->second = true;
      result = &block->results[1];
    } else {
      return;
    }
    ++block->converting;
    lock.unlock();
    if (convert_hook_) convert_hook_(block->sequence, result == &block->results[1]);
    Convert(lines, *block, *result);
    lock.lock();
    --block->converting;
    if (!block->result) {
      block->result = result;
      ++converted_ahead_;
      converted_[block->sequence % slots] = block;
      if (block->sequence == written_) done_.notify_one();
    } else if (block->written && block->converting == 0) {
      // Written from the other result while this one was being made.
      Release(block);
      done_.notify_one();
    }
  }
}

Pipeline::Block* Pipeline::Held_Up_Block() const {
  if (converted_ahead_ == 0) return nullptr;
  // The oldest block taken, not converted and with one worker, that a block
  // after it has overtaken.
  Block* oldest = nullptr;
  for (uint64_t sequence = written_; sequence < taken_; ++sequence) {
    Block* block = queue_[sequence % blocks_.size()];
    if (block->result && oldest) return oldest;
    if (!block->result && !block->second && !oldest) oldest = block;
  }
  return nullptr;
}

void Pipeline::Release(Block* block) {
  // A second result is rare: its memory is not kept with every block.
  if (block->second) block->results[1] = Result{};
  block->result = nullptr;
  block->second = false;
  block->written = false;
  free_.push_back(block);
}

void Pipeline::Convert(Block_Converter& lines, Block& block, Result& result) const {
  result.out.clear();
  result.messages.Clear();
  result.counts = Run_Counts{};
  result.lines =
      lines.Convert_Block(block.input, layout_, block.input_begins, result.out, result.messages,
                          result.counts);
}

Stream_End Pipeline::Write(const Result& result, size_t first_line, Run_Counts& counts,
                           std::string* error) {
  // Messages follow the output lines they explain.
  if (!Write_Text(output_, result.out, true, error)) return Stream_End::Output_Failed;
  if (!result.messages.entries.empty()) {
    message_text_.clear();
    result.messages.Append_To(message_text_, names_[name_index_], first_line);
    std::fwrite(message_text_.data(), 1, message_text_.size(), messages_);
  }
  counts.points += result.counts.points;
  counts.failed += result.counts.failed;
  return Stream_End::Done;
}

Stream_End Pipeline::Convert_Stream(std::FILE* file, size_t name_index, Run_Counts& counts,
                                    const Progress_Callback& progress, std::string* error) {
  // No block of an earlier input is in flight: the workers read these only
  // for blocks of this one.
  name_index_ = name_index;
  layout_ = converter_.Default_Layout();
  Block_Reader reader(file, MAX_LINE_BYTES, PIPELINE_BLOCK_BYTES);
  bool input_begins = true;  // the next block read is the input's first
  size_t next_line = 1;      // the first line of the next block written
  bool reading = true;
  Stream_End end = Stream_End::Done;
  const size_t slots = blocks_.size();
  std::unique_lock<std::mutex> lock(mutex_);
  // Writing what is converted comes first, then reading while a block is
  // free; otherwise the next block to write is waited for.
  for (;;) {
    if (Block* next = converted_[written_ % slots]) {
      converted_[written_++ % slots] = nullptr;
      --converted_ahead_;
      lock.unlock();
      // After a failed write the blocks in flight are only taken back.
      if (end == Stream_End::Done) {
        end = Write(*next->result, next_line, counts, error);
        next_line += next->result->lines;
        if (progress) progress(counts.points);
      }
      lock.lock();
      next->written = true;
      // A second worker still on it releases it when done.
      if (next->converting == 0) Release(next);
      continue;
    }
    if (reading && end == Stream_End::Done && !free_.empty()) {
      Block* block = free_.back();
      free_.pop_back();
      lock.unlock();
      reading = reader.Next(&block->input);
      if (reading && input_begins && !Check_Header(converter_, block->input, &layout_, error)) {
        end = Stream_End::Header_Failed;
        reading = false;
      }
      if (!reading) {
        lock.lock();
        free_.push_back(block);
        continue;
      }
      block->input_begins = input_begins;
      input_begins = false;
      if (workers_.size() < wanted_workers_ && first_block_read_) Start_Workers();
      first_block_read_ = true;
      if (workers_.empty()) {
        // Converted at once, from the reader's buffer.
        Convert(own_lines_, *block, block->results[0]);
        lock.lock();
        block->result = &block->results[0];
        ++converted_ahead_;
        block->sequence = queued_++;
        taken_ = queued_;
        queue_[block->sequence % slots] = block;
        converted_[block->sequence % slots] = block;
        continue;
      }
      block->bytes.assign(block->input.lines.data(), block->input.lines.size());
      block->input.lines = block->bytes;
      lock.lock();
      block->sequence = queued_;
      queue_[queued_++ % slots] = block;
      work_.notify_one();
      continue;
    }
    // Done when every block is back, none left with a worker that reads
    // this input's name and layout.
    if (written_ == queued_ && free_.size() == blocks_.size()) return end;
    done_.wait(lock);
  }
}

}  // namespace graticule::cli
