#pragma once

#include <string>

class QLabel;

namespace qn {

class UserDialogs;
class _engine;
class _qnSettings;

// Finds picture `name` (the shared faces first, then the work's "graph" folder) and shows
// it on `surface`: the surface filled white, the picture stretched into it keeping its
// proportions, centred. A picture found nowhere shows "Error opening picture!" and leaves
// the surface as it was; a file that cannot be decoded leaves the surface white and
// shows an error naming the file. Returns whether the picture was drawn.
bool LoadPicture(const _engine& engine, const _qnSettings& settings, UserDialogs& dialogs,
                 const std::string& name, QLabel& surface);

}  // namespace qn
