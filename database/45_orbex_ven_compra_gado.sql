-- Schema ORBEX_VEN, what the cattle purchase parameters read besides 30_orbex_ven.sql:
-- entity names, the company of an export layout, ICMS groups and products.
ALTER TABLE orbex_ven.entidade
  ADD COLUMN IF NOT EXISTS nome varchar2(100);
ALTER TABLE orbex_ven.layout_exp
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric;

CREATE TABLE IF NOT EXISTS orbex_ven.grupo_icms (
  sequencial_grupo_icms numeric PRIMARY KEY
);
ALTER TABLE orbex_ven.grupo_icms
  ADD COLUMN IF NOT EXISTS codigo_grupo_icms numeric,
  ADD COLUMN IF NOT EXISTS descricao         varchar2(100);

CREATE TABLE IF NOT EXISTS orbex_ven.produto (
  sequencial_produto numeric PRIMARY KEY
);
ALTER TABLE orbex_ven.produto
  ADD COLUMN IF NOT EXISTS codigo_produto        varchar2(20),
  ADD COLUMN IF NOT EXISTS descricao             varchar2(120),
  ADD COLUMN IF NOT EXISTS produto_cupim         numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS id_especie_gado_cupim numeric;

-- Entities as the other modules select them (PostgreSQL has no CREATE VIEW IF NOT EXISTS).
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_views WHERE schemaname = 'orbex_ven' AND viewname = 'v_entidade') THEN
    CREATE VIEW orbex_ven.v_entidade AS
      SELECT e.id_entidade, e.nome, e.razao_social, e.cnpj_cpf, e.uf, e.ativa FROM orbex_ven.entidade e;
  END IF;
END $$;
