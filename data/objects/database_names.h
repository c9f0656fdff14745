// CDatabaseNamesArray: the database alias names the data dialogs offer, each
// with the number of the engine that reported it (1 the database engine,
// 2 ODBC). Fill asks engine 1, then engine 2, for their names (interface
// 224), each engine's names sorted; an engine without the interface adds
// none.
#pragma once
#include <string>
#include <vector>

namespace vorn::data {

class CDatabaseNamesArray {
 public:
  struct Item {
    std::u16string name;
    int engine;
  };
  void Fill();
  const std::vector<Item>& Items() const { return items_; }

 private:
  std::vector<Item> items_;
};

}  // namespace vorn::data
