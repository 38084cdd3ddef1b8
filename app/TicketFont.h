#pragma once

#include <QFont>

// The Song face "宋体" of the ticket, in the Chinese character set. Where the Windows face is not
// installed it falls back to AR PL UMing, the Song face that Debian ships.
QFont ticketSongFont();
