// A list that grows by fixed chunks instead of by copying itself into room twice as large: a
// page's lists of items and nodes reach millions of entries, and a vector's growth would hold
// the old copy and the new one, up to three times the list, at the moment memory is highest.
// Indexing costs a shift and a mask more than a vector's.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace kolomir::html {

template <typename T>
class ChunkedList {
  static constexpr size_t kShift = 10;
  static constexpr size_t kChunk = size_t{1} << kShift;

 public:
  using value_type = T;

  template <typename List, typename Value>
  class Iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = Value*;
    using reference = Value&;
    Iterator() = default;
    Iterator(List* list, size_t index) : list_(list), index_(index) {}
    Value& operator*() const { return (*list_)[index_]; }
    Value* operator->() const { return &(*list_)[index_]; }
    Value& operator[](difference_type n) const { return (*list_)[index_ + n]; }
    Iterator& operator++() { return ++index_, *this; }
    Iterator operator++(int) { return {list_, index_++}; }
    Iterator& operator--() { return --index_, *this; }
    Iterator operator--(int) { return {list_, index_--}; }
    Iterator& operator+=(difference_type n) { return index_ += n, *this; }
    Iterator& operator-=(difference_type n) { return index_ -= n, *this; }
    Iterator operator+(difference_type n) const { return {list_, index_ + n}; }
    Iterator operator-(difference_type n) const { return {list_, index_ - n}; }
    friend Iterator operator+(difference_type n, const Iterator& i) { return i + n; }
    difference_type operator-(const Iterator& o) const {
      return static_cast<difference_type>(index_) - static_cast<difference_type>(o.index_);
    }
    auto operator<=>(const Iterator& o) const { return index_ <=> o.index_; }
    bool operator==(const Iterator& o) const { return index_ == o.index_; }

   private:
    List* list_ = nullptr;
    size_t index_ = 0;
  };
  using iterator = Iterator<ChunkedList, T>;
  using const_iterator = Iterator<const ChunkedList, const T>;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return chunks_[i >> kShift][i & (kChunk - 1)]; }
  const T& operator[](size_t i) const { return chunks_[i >> kShift][i & (kChunk - 1)]; }
  T& back() { return (*this)[size_ - 1]; }
  const T& back() const { return (*this)[size_ - 1]; }
  void push_back(const T& value) {
    if (size_ == chunks_.size() * kChunk) chunks_.push_back(std::make_unique<T[]>(kChunk));
    (*this)[size_++] = value;
  }
  iterator begin() { return {this, 0}; }
  iterator end() { return {this, size_}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

  // Keeps the first `count` entries and gives back the chunks past them.
  void Truncate(size_t count) {
    if (count >= size_) return;
    size_ = count;
    chunks_.resize((size_ + kChunk - 1) >> kShift);
    chunks_.shrink_to_fit();
  }

 private:
  std::vector<std::unique_ptr<T[]>> chunks_;
  size_t size_ = 0;
};

}  // namespace kolomir::html
