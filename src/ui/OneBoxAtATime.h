// One message box at a time, for the desktop backends. A tray's menu can be used while
// a box is open (a StatusNotifierItem host draws the menu itself, the Windows
// notification area's menu is not disabled by a box), so a command that opens a box
// would otherwise open it inside the loop of the box before, until the stack gave out.
// While a box is open no further one opens: the backend raises the open one; a
// confirmation asked meanwhile is answered Cancel; a message waits until the open box
// is closed and is shown then, once however often it was asked for.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <string>

namespace ui {

class OneBoxAtATime {
 public:
  // What a box shows.
  struct Box {
    int Kind = 0;  // the backend's own tag (plain, error report, confirmation)
    std::string Caption, Text;
    bool operator==(const Box& o) const {
      return Kind == o.Kind && Caption == o.Caption && Text == o.Text;
    }
  };

  bool Open() const { return FOpen; }

  // Shows `box` with `show` (which returns the box's answer once it is closed), then the
  // messages deferred meanwhile, each with `show` too, until `ended` (the application
  // told to end) says true. Not for use while a box is open.
  int Run(const Box& box, const std::function<int(const Box&)>& show,
          const std::function<bool()>& ended) {
    const int answer = ShowOne(box, show);
    while (!FDeferred.empty() && !ended()) {
      const Box next = FDeferred.front();
      FDeferred.pop_front();
      ShowOne(next, show);
    }
    return answer;
  }

  // A message asked for while a box is open: shown after it, unless the same box is
  // open or waits already.
  void Defer(const Box& box) {
    if (box == FOpenBox || std::find(FDeferred.begin(), FDeferred.end(), box) != FDeferred.end())
      return;
    FDeferred.push_back(box);
  }

 private:
  int ShowOne(const Box& box, const std::function<int(const Box&)>& show) {
    FOpen = true;
    FOpenBox = box;
    const int answer = show(box);
    FOpen = false;
    return answer;
  }

  bool FOpen = false;
  Box FOpenBox;
  std::deque<Box> FDeferred;
};

}  // namespace ui
