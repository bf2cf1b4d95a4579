// The splash screen of the start and the auto-save of the scene.
#include "MainWindow.h"

#include "core/GlobalSettings.h"
#include "core/MessageHelpers.h"
#include "mainpage/MainPage.h"
#include "core/Logging.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSplashScreen>
#include <QStandardPaths>

namespace {
QString splashBlock(const QString &msg)
{
    return QStringLiteral("\n\n\n\n\n") + msg + QLatin1Char('\n');
}
} // namespace

void MainWindow::initAutoSave()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty() || !QDir().mkpath(dir)) {
        mAutoSaveFilePath.clear();
        qCWarning(lcApp) << "initAutoSave: no folder for the auto-save file, auto-save is off";
        return;
    }
    mAutoSaveFilePath = dir + QStringLiteral("/autosaved.json");
    qCDebug(lcApp) << "mAutoSaveFilePath = " << mAutoSaveFilePath;
    if (QFile::exists(mAutoSaveFilePath)) {
        // A file that holds no scene was left before the first edit: nothing to offer.
        QFile file(mAutoSaveFilePath);
        bool hasScene = true;
        if (file.open(QIODevice::ReadOnly)) {
            const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
            hasScene = !(doc.isObject() && doc.object().value(QStringLiteral("Scene")).isNull());
        }
        mAutoSaveFileFound = hasScene;
    } else {
        mAutoSaveFileFound = false;
        QSaveFile file(mAutoSaveFilePath);
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArrayLiteral("{\"Scene\": null}")) < 0 ||
            !file.commit())
            qCWarning(lcApp) << "initAutoSave: cannot write" << mAutoSaveFilePath << file.errorString();
    }
    connect(&mAutoSaveTimer, &QTimer::timeout, this, [this] {
        emit sigAutoSavedFile();
        restartAutoSaveTimer();
    });
    restartAutoSaveTimer();
}

void MainWindow::restartAutoSaveTimer()
{
    if (mAutoSaveFilePath.isEmpty())
        return;
    mAutoSaveTimer.stop();
    mAutoSaveTimer.setSingleShot(true);
    mAutoSaveTimer.start(10000);
}

void MainWindow::slotAutoSavedFile()
{
    // A scene half read is not written; the load writes the copy itself.
    if (mModifyCount <= 0 || refuseWhileLoading("slotAutoSavedFile"))
        return;
    // A failed write keeps the count, so the next tick tries again.
    if (!saveProjectFile(mAutoSaveFilePath))
        return;
    mModifyCount = 0;
    restartAutoSaveTimer();
}

void MainWindow::slotIncModifyCount()
{
    ++mModifyCount;
    updateWindowTitle(mProjectFileName, true);
    const bool loading = mMainPage && mMainPage->mProjectLoading;
    if (mModifyCount > 9 && !loading && saveProjectFile(mAutoSaveFilePath)) {
        mModifyCount = 0;
        restartAutoSaveTimer();
    }
}

void MainWindow::removeAutoSaveFile()
{
    qCDebug(lcApp) << "removeAutoSaveFile";
    if (!mAutoSaveFilePath.isEmpty() && QFile::exists(mAutoSaveFilePath))
        QFile::remove(mAutoSaveFilePath);
}

void MainWindow::loadSplashScreen()
{
    qCDebug(lcApp) << "loadSplashScreen:";
    mSplashScreen = new QSplashScreen(QPixmap(QStringLiteral(":res/Images/Splash2_black_background.png")),
                                      Qt::WindowStaysOnTopHint);
    mSplashScreen->show();
    mSplashScreen->setStyleSheet(QStringLiteral("font: Normal 10pt \"OmbraSans\";"));
    mSplashText = splashBlock(tr("Starting ..."));
    mSplashScreen->showMessage(mSplashText, Qt::AlignHCenter | Qt::AlignTop, Qt::white);
    QApplication::processEvents();
    connect(mMainPage, &MainPage::sigSplashMessage, this, &MainWindow::slotSplashMessage);
}

void MainWindow::slotSplashMessage(QString msg)
{
    if (!mSplashScreen)
        return;
    mSplashText = splashBlock(msg);
    // Painting a splash message runs the event loop; the 3D view sends its
    // messages while the window shows its children, where deferred deletes
    // must not run. The message is painted from the event loop instead.
    QTimer::singleShot(0, mSplashScreen, [this] {
        mSplashScreen->showMessage(mSplashText, Qt::AlignHCenter | Qt::AlignTop, Qt::white);
    });
}

void MainWindow::slotFinishInitGraphicsScene()
{
    if (!mSplashScreen)
        return;
    qCDebug(lcApp) << "MainWindow: Finish InitGraphicsScene";
    mSplashScreen->show();
    slotSplashMessage(tr("Max projectors available: ") + QString::number(globalSettings.projectorLimit));
    // The limit has just been set from the driver: the ready text shows it.
    slotShowReady();
    QTimer::singleShot(2000, this, &MainWindow::slotCloseSplash);
}

void MainWindow::slotCloseSplash()
{
    if (mSplashScreen)
        mSplashScreen->close();
    if (!mAutoSaveFileFound)
        return;
    const int answer = showConfirmQuestion(tr("Do you want to reload auto-saved scene due to previous unexpected stop?"),
                                           MsgYes | MsgNo, MsgYes);
    if (answer != MsgYes)
        return;
    qCDebug(lcApp) << "Reload auto save file";
    if (openProjectFile(mAutoSaveFilePath))
        mReloadedFromAutoSave = true;
}
