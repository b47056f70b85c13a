#include "Banner.h"

#include "Exceptions.h"
#include "MainWindowLayout.h"

#include <QImage>
#include <QImageReader>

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
    // Naming the format keeps Qt from loading every image plugin to guess it, which costs more
    // of the start-up than reading the pictures does.
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull())
        throw Exception(QStringLiteral("Cannot read the picture %1: %2").arg(path, reader.errorString()));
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
