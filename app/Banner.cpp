#include "Banner.h"

#include "Exceptions.h"
#include "MainWindowLayout.h"

#include <QImage>

void initQuorlinResources()
{
    // The pictures live in a static library, so their registration has to be referenced.
    static const bool registered = [] {
        Q_INIT_RESOURCE(quorlin);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {
QImage readPicture(const QString &path)
{
    initQuorlinResources();
    QImage image(path);
    if (image.isNull())
        throw Exception(QStringLiteral("Cannot read the picture %1").arg(path));
    return image;
}
} // namespace

QPixmap bannerPixmap(const QSize &logicalSize, qreal devicePixelRatio)
{
    const QSize deviceSize = (QSizeF(logicalSize) * devicePixelRatio).toSize();
    // The smallest rendering that is not smaller than the target: shrinking keeps it sharp, and
    // the 1x rendering has a quarter of the pixels to read and scale.
    const QSize oneX = MainWindowLayout::bannerSize;
    const bool oneXSuffices = deviceSize.width() <= oneX.width() && deviceSize.height() <= oneX.height();
    QImage image = readPicture(oneXSuffices ? QStringLiteral(":/quorlin/banner.png") : QStringLiteral(":/quorlin/banner@2x.png"));
    if (image.size() != deviceSize)
        image = image.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QPixmap applicationIconPixmap()
{
    return QPixmap::fromImage(readPicture(QStringLiteral(":/quorlin/icon.png")));
}
