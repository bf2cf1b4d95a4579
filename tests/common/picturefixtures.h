#pragma once
// Picture files for the texture tests, made at run time.

#include <QByteArray>
#include <QtEndian>

namespace testsupport {

// A PNG file that claims width x height RGB pixels: its header and one
// short data chunk, far from the picture it promises. Enough for a reader
// to learn the size; decoding it fails.
inline QByteArray pngClaimingSize(quint32 width, quint32 height)
{
    const auto be32 = [](quint32 v) {
        QByteArray bytes(4, '\0');
        qToBigEndian(v, bytes.data());
        return bytes;
    };
    const auto chunk = [&be32](const QByteArray &type, const QByteArray &data) {
        const QByteArray typed = type + data;
        quint32 crc = 0xffffffffu;
        for (const char ch : typed) {
            crc ^= quint8(ch);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        return be32(quint32(data.size())) + typed + be32(~crc);
    };
    // 8 bits, RGB, no interlace; the data: a zlib stream of a few zero bytes.
    const QByteArray header = be32(width) + be32(height) + QByteArray::fromHex("0802000000");
    return QByteArray::fromHex("89504e470d0a1a0a") + chunk("IHDR", header)
           + chunk("IDAT", qCompress(QByteArray(64, '\0')).mid(4)) + chunk("IEND", QByteArray());
}

} // namespace testsupport
