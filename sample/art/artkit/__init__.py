"""What the generators of the sample's art share: vectors, meshes, and writers of glTF and PNG files.

Everything is modelled in the engine's space: metres, x to the right, y up, z forward.
"""
