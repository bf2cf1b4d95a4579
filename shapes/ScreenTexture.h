#pragma once
// Building the screen's texture from an image file or a video frame.

#include <QImage>

class QOpenGLTexture;
namespace cv {
class Mat;
}

// A decoded video frame (8-bit grey, BGR or BGRA, as the video source gives
// it) as an RGB image that owns its bytes; a null image for any other frame.
QImage videoFrameToImage(const cv::Mat &frame);

// The GL texture of a picture: flipped for GL's bottom-up rows, no mipmaps,
// nearest minification, linear magnification, repeat. Needs a current GL
// context; null without one or for a null image.
QOpenGLTexture *createScreenTexture(const QImage &image);

// True for a path whose suffix is "mp4" in any letter case.
bool isVideoTexturePath(const QString &path);
