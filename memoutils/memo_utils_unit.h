// The memo utilities' lifetime: they keep no data, so start-up and shut-down do nothing.
#pragma once

namespace memoutils {

class MemoUtilsUnit {
 public:
  // Nothing to start or to shut down.
  MemoUtilsUnit() {}
  ~MemoUtilsUnit() {}
  MemoUtilsUnit(const MemoUtilsUnit&) = delete;
  MemoUtilsUnit& operator=(const MemoUtilsUnit&) = delete;
};

}  // namespace memoutils
