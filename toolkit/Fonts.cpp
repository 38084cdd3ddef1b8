#include "toolkit/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace toolkit {

namespace {

// The Song faces that stand in for 宋体, preferred first (fonts-arphic-uming provides the first ones).
const QStringList& songFaces() {
    static const QStringList faces{
        QStringLiteral("AR PL UMing CN"),    QStringLiteral("AR PL UMing TW"),
        QStringLiteral("AR PL UMing HK"),    QStringLiteral("AR PL SungtiL GB"),
        QStringLiteral("Noto Serif CJK SC"), QStringLiteral("WenQuanYi Micro Hei")};
    return faces;
}

// "宋体" where it is installed, else the first installed Song face. Asked for by a name that is not
// installed, Qt would search the fallbacks of every font on each first use of a size and script.
const QString& installedSongFamily() {
    static const QString family = [] {
        const QString song = QString::fromUtf16(SongFamily);
        const QStringList installed = QFontDatabase::families();
        for (const QString& face : QStringList{song} + songFaces())
            if (installed.contains(face))
                return face;
        return song;
    }();
    return family;
}

} // namespace

QFont songFont(int points, bool bold) {
    QFont font(installedSongFamily());
    font.setPixelSize((points * 96 + 36) / 72);
    font.setBold(bold);
    return font;
}

} // namespace toolkit
