#pragma once
// Where a calculation's texts go, in order (the range's, then each level's),
// so that a caller takes them where it keeps them (strings, a CSV record)
// without a copy between.
#include <string_view>

namespace octaro {

class TTextSink {
 public:
  virtual void Text(std::string_view text) = 0;

 protected:
  ~TTextSink() = default;
};

}  // namespace octaro
