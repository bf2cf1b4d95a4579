#pragma once
// Where the program finds and keeps its files on this platform.

#include <QString>

// A path relative to the program's own folder (model files, glyph font);
// never resolved against the working folder.
QString appFilePath(const QString &relative);
// The per-user application-data folder, created when missing.
QString appDataLocation();
// The user's pictures folder, or the home folder when there is none.
QString picturesLocation();
// The user's documents folder, or the home folder when there is none.
QString documentsLocation();
