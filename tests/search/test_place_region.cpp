#include "search/place_region.h"

#include <QTest>

class TestPlaceRegion : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TestPlaceRegion)
#include "test_place_region.moc"
