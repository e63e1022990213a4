-- Installation secrets the module's role relies on. The schema is not granted to vorta_user:
-- only the routines below (security definer) read it.
CREATE SCHEMA vorta_seguranca;
REVOKE ALL ON SCHEMA vorta_seguranca FROM PUBLIC;

-- The password that enables the role VORTA_USER on connections the module opens by itself,
-- kept as a salted SHA-256 digest. No row: the installation uses no role password.
CREATE TABLE vorta_seguranca.senha_papel (
    papel  varchar(63) PRIMARY KEY,
    sal    bytea NOT NULL,
    digest bytea NOT NULL
);
