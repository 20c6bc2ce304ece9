#!/usr/bin/python3
"""Writes meshes.dxf, the mesh fixture of the drawing tests, with ezdxf.

A polyface of two faces on four corners: a square face in colour by layer whose
edge from corner 3 is invisible, and a triangle in colour 5 naming a corner past
the end (9). A 3 x 3 polygon mesh closed in N, and a 3 x 2 mesh closed in M whose
stored surface asks for smoothing into 3 x 3 points it does not hold, and a
smoothed 2 x 2 mesh that holds its 2 x 2 fitted points after its frame. Run by hand
only when the fixture has to change; the tests read the committed file.
"""
import os

import ezdxf

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    face = msp.add_polyface(dxfattribs={"color": 2})
    face.append_face([(0, 0, 0), (10, 0, 0), (10, 10, 0), (0, 10, 0)])
    face.append_face([(0, 0, 0), (10, 0, 0), (10, 10, 0)])
    # Corners are shared: vertices 1-4, faces (1, 2, 3, 4) and (1, 2, 3).
    records = [v for v in face.vertices if v.is_face_record]
    records[0].dxf.vtx2 = -3
    records[1].dxf.vtx2 = 9
    records[1].dxf.color = 5

    mesh = msp.add_polymesh((3, 3))
    for m in range(3):
        for n in range(3):
            mesh.set_mesh_vertex((m, n), (20 + 5 * n, 10 * m, 1))
    mesh.close(m_close=False, n_close=True)

    smooth = msp.add_polymesh((3, 2))
    for m in range(3):
        for n in range(2):
            smooth.set_mesh_vertex((m, n), (40 + 5 * n, 10 * m, 0))
    smooth.close(m_close=True, n_close=False)
    smooth.dxf.flags |= 4
    smooth.dxf.m_smooth_density = 3
    smooth.dxf.n_smooth_density = 3
    smooth.dxf.smooth_type = 6

    # Smoothed and holding its points: a 2 x 2 frame, then the 2 x 2 fitted points.
    fitted = msp.add_polymesh((4, 2))
    for m in range(4):
        for n in range(2):
            fitted.set_mesh_vertex((m, n), (60 + 5 * n + (m // 2), 10 * (m % 2), 0))
    fitted.dxf.m_count = 2
    fitted.dxf.flags |= 4
    fitted.dxf.m_smooth_density = 2
    fitted.dxf.n_smooth_density = 2
    fitted.dxf.smooth_type = 5
    for i, vertex in enumerate(fitted.vertices):
        vertex.dxf.flags = 64 | (16 if i < 4 else 8)
    doc.saveas(os.path.join(HERE, "meshes.dxf"))


if __name__ == "__main__":
    main()
