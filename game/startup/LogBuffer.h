#pragma once
// A ring of bytes for log text: the newest `capacity` bytes are kept, the oldest overwritten.
#include <cstdint>
#include <string_view>
#include <vector>

class LogBuffer {
 public:
  explicit LogBuffer(int capacity);

  void EnQueue(uint8_t value);
  void EnQueue(std::string_view txt);  // its UTF-8 bytes, one by one
  // Every held byte, oldest first; the ring is empty afterwards.
  std::vector<uint8_t> DeAllQueue();
  void Clear();

  int Count() const { return count; }
  int Capacity() const { return capacity; }
  bool IsFull() const { return count == capacity; }
  bool IsEmpty() const { return count == 0; }
  // The oldest byte, or the next write, is at the last place of the ring.
  bool IsHeadTail() const { return capacity > 0 && head == capacity - 1; }
  bool IsTailTail() const { return capacity > 0 && tail == capacity - 1; }

 private:
  int head = 0;  // oldest byte
  int tail = 0;  // where the next byte goes
  int count = 0;
  int capacity = 0;
  std::vector<uint8_t> queue;
};
