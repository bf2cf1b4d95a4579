#pragma once
// Building the screen's texture from an image file or a video frame.

#include <QImage>
#include <QString>

class QOpenGLTexture;
namespace cv {
class Mat;
}

// Pictures with more pixels than this are refused before they are decoded.
constexpr qint64 kMaxPicturePixels = 100000000;
// Longest edge of a texture made from a picture: larger pictures are scaled
// down to it, proportions kept. Every desktop GL driver holds textures of
// this size, and no view shows more of one picture.
constexpr int kMaxPictureEdge = 8192;

// Reads a picture for a screen or projection texture. Its size comes from
// the file's header first: a picture above kMaxPicturePixels is refused
// unread, and one with an edge above kMaxPictureEdge is scaled down while it
// is decoded where the format can (else right after). Null on failure, with
// the reason naming the file in *error and a log line.
QImage readTexturePicture(const QString &path, QString *error = nullptr);

// A decoded video frame (8-bit grey, BGR or BGRA, as the video source gives
// it) as an RGB image that owns its bytes; a null image for any other frame.
QImage videoFrameToImage(const cv::Mat &frame);

// The GL texture of a picture: flipped for GL's bottom-up rows, no mipmaps,
// nearest minification, linear magnification, repeat. Needs a current GL
// context; null without one or for a null image.
QOpenGLTexture *createScreenTexture(const QImage &image);

// True for a path whose suffix is "mp4" in any letter case.
bool isVideoTexturePath(const QString &path);
