#pragma once

namespace toolkit {
class PictureBox;
}

namespace app::mDefinition {

// Renders `source` with everything on it (background, labels, child pictures) into `buffer`'s
// persistent image, sized like the source, and prints that image on one portrait page at x 150 twips,
// y 0, at its natural size; the stretched pictures (the photo) go on paper over their places at the
// paper's resolution instead of into the image (ticket::printPages). A failure is shown as
// "打印机连接失败:" with its description.
void PrintPictureBox(toolkit::PictureBox* source, toolkit::PictureBox* buffer);

} // namespace app::mDefinition
