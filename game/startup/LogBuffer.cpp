/*
 * Bytes enter at `tail` and leave from `head`, both wrapping by modulo, so a full ring gives up
 * its oldest byte without moving the others.
 */
#include "game/startup/LogBuffer.h"

#include <algorithm>

LogBuffer::LogBuffer(int capacity) : capacity(std::max(0, capacity)), queue(static_cast<size_t>(this->capacity)) {}

void LogBuffer::EnQueue(uint8_t value) {
  if (capacity == 0) return;
  queue[tail] = value;
  tail = (tail + 1) % capacity;
  // The write just replaced the oldest byte, so `head` steps to the next oldest.
  if (count == capacity) head = (head + 1) % capacity;
  else ++count;
}

void LogBuffer::EnQueue(std::string_view txt) {
  for (char c : txt) EnQueue(static_cast<uint8_t>(c));
}

std::vector<uint8_t> LogBuffer::DeAllQueue() {
  std::vector<uint8_t> out;
  out.reserve(count);
  for (int i = 0; i < count; ++i) out.push_back(queue[(head + i) % capacity]);
  head = tail;
  count = 0;
  return out;
}

void LogBuffer::Clear() {
  std::fill(queue.begin(), queue.end(), 0);
  head = tail = count = 0;
}
