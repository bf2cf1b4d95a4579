/*
 * Gives each drawn part of a projector its own buffer and vertex array, with one function to
 * create it and a pair to bind and release it; most parts also have one that uploads their vertex
 * list. The create functions must run first, then an upload whenever a list has changed, and a
 * draw goes between bind and release. These steps make OpenGL calls, so the context that owns the
 * objects must be current. A part's capacity is named both where it is created and where it is
 * uploaded, and the two must agree.
 */
#include "ProjectorModel.h"

// Every buffer is made once at its fixed capacity; a second set-up replaces
// the old record instead of leaking it.

void ProjectorModel::createGLObjects(QOpenGLShaderProgram *program, QOpenGLWidget *widget)
{
    // The same program and widget go to all twelve parts, so they share one vertex layout. A new
    // part needs its create call here, or its bind and upload would work on an object that was not
    // set up.
    createBodyGLObj(program, widget);
    createGizmoGLObj(program, widget);
    createLockRangeGLObj(program, widget);
    createBodyBorderGLObj(program, widget);
    createFrustumGLObj(program, widget);
    createGuideLineGLObj(program, widget);
    createPjnBorderGLObj(program, widget);
    createShrinkRatioGLObj(program, widget);
    createPjnDataGLObj(program, widget);
    createKeystoneBorderGLObj(program, widget);
    createPjnDataTextGLObj(program, widget);
    createNameLabelBgGLObj(program, widget);
}

void ProjectorModel::createBodyGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *widget)
{
    // The capacity counts vertices, not bytes, and is the same limit uploadBodyMesh passes;
    // raising it in one place alone would either cut lists too early or let an upload run past the
    // buffer.
    recreateGLObj(mBodyGLObj, program, widget, mMaxBodyVerts);
}

void ProjectorModel::createGizmoGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *widget)
{
    recreateGLObj(mGizmoGLObj, program, widget, mMaxGizmoVerts);
}

void ProjectorModel::createLockRangeGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *widget)
{
    recreateGLObj(mLockRangeGLObj, program, widget, mMaxLockRangeVerts);
}

void ProjectorModel::createBodyBorderGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *widget)
{
    recreateGLObj(mBodyBorderGLObj, program, widget, mMaxBodyBorderVerts);
}

void ProjectorModel::createFrustumGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *widget)
{
    recreateGLObj(mFrustumGLObj, program, widget, mMaxFrustumVerts);
}

void ProjectorModel::createGuideLineGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *widget)
{
    recreateGLObj(mGuideLineGLObj, program, widget, mMaxGuideLineVerts);
}

void ProjectorModel::createPjnBorderGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *widget)
{
    // Shares mMaxOutlineVerts with the keystone border and, times four, with the shrink-ratio
    // lines, so a change to that constant resizes all three.
    recreateGLObj(mProjBorderGLObj, program, widget, mMaxOutlineVerts);
}

// The shrink-ratio lines trace up to four outlines.
void ProjectorModel::createShrinkRatioGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *widget)
{
    recreateGLObj(mShrinkRatioGLObj, program, widget, 4 * mMaxOutlineVerts);
}

void ProjectorModel::createPjnDataGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *widget)
{
    recreateGLObj(mProjDataGLObj, program, widget, mMaxPjnDataVerts);
}

void ProjectorModel::createKeystoneBorderGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *widget)
{
    // Has a buffer of its own, although it is as large as the projection border's, so both
    // outlines can be kept and drawn without uploading again.
    recreateGLObj(mKeystoneBorderGLObj, program, widget, mMaxOutlineVerts);
}

void ProjectorModel::createPjnDataTextGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *widget)
{
    // The text quads are kept apart from the projection data lines, with their own capacity, so
    // the two can be bound and drawn separately.
    recreateGLObj(mProjDataTextGLObj, program, widget, mMaxPjnDataTextVerts);
}

void ProjectorModel::createNameLabelBgGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *widget)
{
    recreateGLObj(mNameLabelBgGLObj, program, widget, mMaxNameLabelBgVerts);
}

// Pair each bind with the release of the same part. A vertex array left bound would take in
// attribute or index buffer changes meant for another object.
void ProjectorModel::bindBodyVao() { bindVAO(mBodyGLObj); }
void ProjectorModel::releaseBodyVao() { releaseVAO(mBodyGLObj); }
void ProjectorModel::bindGizmoVao() { bindVAO(mGizmoGLObj); }
void ProjectorModel::releaseGizmoVao() { releaseVAO(mGizmoGLObj); }
void ProjectorModel::bindLockPjnRangeVao() { bindVAO(mLockRangeGLObj); }
void ProjectorModel::releaseLockPjnRangeVao() { releaseVAO(mLockRangeGLObj); }
void ProjectorModel::bindBodyBorderVao() { bindVAO(mBodyBorderGLObj); }
void ProjectorModel::releaseBodyBorderVao() { releaseVAO(mBodyBorderGLObj); }
void ProjectorModel::bindFrustumVao() { bindVAO(mFrustumGLObj); }
void ProjectorModel::releaseFrustumVao() { releaseVAO(mFrustumGLObj); }
void ProjectorModel::bindGuideLineVao() { bindVAO(mGuideLineGLObj); }
void ProjectorModel::releaseGuideLineVao() { releaseVAO(mGuideLineGLObj); }
void ProjectorModel::bindPjnBorderVao() { bindVAO(mProjBorderGLObj); }
void ProjectorModel::releasePjnBorderVao() { releaseVAO(mProjBorderGLObj); }
void ProjectorModel::bindShrinkRatioVao() { bindVAO(mShrinkRatioGLObj); }
void ProjectorModel::releaseShrinkRatioVao() { releaseVAO(mShrinkRatioGLObj); }
void ProjectorModel::bindPjnDataVao() { bindVAO(mProjDataGLObj); }
void ProjectorModel::releasePjnDataVao() { releaseVAO(mProjDataGLObj); }
void ProjectorModel::bindKeystoneBorderVao() { bindVAO(mKeystoneBorderGLObj); }
void ProjectorModel::releaseKeystoneBorderVao() { releaseVAO(mKeystoneBorderGLObj); }
void ProjectorModel::bindPjnDataTextVao() { bindVAO(mProjDataTextGLObj); }
void ProjectorModel::releasePjnDataTextVao() { releaseVAO(mProjDataTextGLObj); }
void ProjectorModel::bindNameLabelBgVao() { bindVAO(mNameLabelBgGLObj); }
void ProjectorModel::releaseNameLabelBgVao() { releaseVAO(mNameLabelBgGLObj); }

// uploadVertexList writes nothing for an empty list and cuts (and logs) a
// list longer than its buffer, so a draw never reads past the capacity.
void ProjectorModel::uploadBodyMesh()
{
    // The list is copied to the buffer as it stands, so rebuild mBodyVertices first; changing the
    // list alone does not change what is drawn.
    uploadVertexList(mBodyGLObj, mBodyVertices, mMaxBodyVerts, "ProjectorModel", "body");
}

void ProjectorModel::uploadGizmoMesh()
{
    uploadVertexList(mGizmoGLObj, mGizmoVertices, mMaxGizmoVerts, "ProjectorModel", "gizmo");
}

void ProjectorModel::uploadLockPjnRangeMesh()
{
    uploadVertexList(mLockRangeGLObj, mLockRangeVertices, mMaxLockRangeVerts, "ProjectorModel", "lock range");
}

void ProjectorModel::uploadBodyBorderMesh()
{
    uploadVertexList(mBodyBorderGLObj, mBodyBorderVertices, mMaxBodyBorderVerts, "ProjectorModel",
                     "body border");
}

void ProjectorModel::uploadFrustumMesh()
{
    uploadVertexList(mFrustumGLObj, mFrustumVertices, mMaxFrustumVerts, "ProjectorModel", "frustum");
}

void ProjectorModel::uploadGuideLineMesh()
{
    uploadVertexList(mGuideLineGLObj, mGuideLineVertices, mMaxGuideLineVerts, "ProjectorModel",
                     "guide lines");
}

void ProjectorModel::uploadPjnBorderMesh()
{
    uploadVertexList(mProjBorderGLObj, mProjBorderVertices, mMaxOutlineVerts, "ProjectorModel",
                     "projection border");
}

void ProjectorModel::uploadShrinkRatioMesh()
{
    // The factor 4 must match createShrinkRatioGLObj. With a limit of 100 vertices per outline,
    // the buffer holds 400, and using 100 here would cut off everything after the first full
    // outline.
    uploadVertexList(mShrinkRatioGLObj, mShrinkRatioVertices, 4 * mMaxOutlineVerts, "ProjectorModel",
                     "shrink ratio");
}

void ProjectorModel::uploadPjnDataMesh()
{
    uploadVertexList(mProjDataGLObj, mProjDataVertices, mMaxPjnDataVerts, "ProjectorModel",
                     "projection data");
}

void ProjectorModel::uploadKeystoneBorderMesh()
{
    // Keystone border and projection border have separate lists, so moving one does not require
    // uploading the other.
    uploadVertexList(mKeystoneBorderGLObj, mKeystoneBorderVertices, mMaxOutlineVerts, "ProjectorModel",
                     "keystone border");
}

void ProjectorModel::uploadNameLabelBgMesh()
{
    uploadVertexList(mNameLabelBgGLObj, mNameLabelBgVertices, mMaxNameLabelBgVerts, "ProjectorModel",
                     "name label");
}

void ProjectorModel::uploadMeshes()
{
    // Covers the body, gizmo, lock range, body border, frustum and guide lines. The projection
    // border, shrink ratio, projection data, keystone border and name label are left out and need
    // their own upload calls after their lists change.
    uploadBodyMesh();
    uploadGizmoMesh();
    uploadLockPjnRangeMesh();
    uploadBodyBorderMesh();
    uploadFrustumMesh();
    uploadGuideLineMesh();
}
