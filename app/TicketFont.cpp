#include "app/TicketFont.h"

QFont ticketSongFont() {
    const QString song = QStringLiteral("宋体");
    // insertSubstitution adds a face only once, so other windows may register the same mapping.
    QFont::insertSubstitution(song, QStringLiteral("AR PL UMing CN"));
    QFont font(song);
    font.setStyleHint(QFont::Serif);
    return font;
}
