#pragma once

// The files Kinscope brings along: the help page and the sample family file. In the build tree
// they lie beside the program; installed, in kinscope/ under the desktop's data folders
// (share/kinscope of the prefix, found through XDG_DATA_DIRS), so no prefix is built in.

#include <QString>

namespace kinscope {

// The file called name beside the program in programFolder, else kinscope/name in the first
// data folder that holds it; empty when there is none. A copy beside the program comes first,
// so a build runs with its own files even where an older Kinscope is installed.
QString findDataFile(const QString& name, const QString& programFolder);

// The help page, and the sample family file for those who have no GEDCOM file at hand yet.
QString helpPagePath(const QString& programFolder);
QString samplePath(const QString& programFolder);

} // namespace kinscope
